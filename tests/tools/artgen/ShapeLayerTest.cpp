/*
 * Checks shape layers as plain functions from a point to a coverage between 0 and 1, without
 * painting a picture. Solid shapes are probed inside, on and beyond their edge, patterns are
 * averaged over a grid of points, and the glow is compared with worked values along its radius.
 */
#include "tools/artgen/ShapeLayer.h"

#include <gtest/gtest.h>

namespace {

using ArtGen::ShapeLayer;
using Engine::Vector2;

// A softness of 1 keeps the ramp narrow, so probes one unit inside an edge already expect full
// coverage.
ShapeLayer Layer(const char* shape) {
    ShapeLayer layer;
    layer.shape = shape;
    layer.softness = 1;
    return layer;
}

TEST(ShapeLayer, EdgesAreHalfCoveredAndRampOverTheSoftness) {
    struct Case {
        const char* what;
        ShapeLayer layer;
        Vector2 inside, edge, outside;
    };
    ShapeLayer disc = Layer("disc");
    disc.radius = 10;
    ShapeLayer moved = disc;
    moved.at = {20, 0};
    ShapeLayer ring = Layer("ring");
    ring.radius = 20;
    ring.width = 4;
    ShapeLayer box = Layer("box");
    box.size = {40, 20};
    box.radius = 0;
    ShapeLayer turned = box;
    turned.angle = 90;  // now 20 wide, 40 tall
    ShapeLayer capsule = Layer("capsule");
    capsule.size = {10, 40};
    ShapeLayer half = Layer("half");
    half.angle = 90;  // the side below the x axis
    // Sizes are full extents around the centre: the 40 x 20 box has its right edge at x = 20, and
    // the capsule's tip is at y = 20. The ring's width straddles its radius, so 20 with width 4
    // covers 18 to 22 and leaves the centre empty.
    const Case cases[] = {
        {"disc", disc, {0, 0}, {10, 0}, {12, 0}},
        {"moved disc", moved, {20, 0}, {30, 0}, {8, 0}},
        {"ring", ring, {20, 0}, {0, 22}, {0, 0}},
        {"box", box, {19, 9}, {20, 0}, {0, 12}},
        {"turned box", turned, {0, 19}, {10, 0}, {12, 0}},
        {"capsule", capsule, {0, 19}, {0, 20}, {6, 0}},
        {"half", half, {0, -5}, {3, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.layer.Coverage(c.inside), 1);
        EXPECT_NEAR(c.layer.Coverage(c.edge), 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(c.layer.Coverage(c.outside), 0);
    }
    // The same disc with a wider ramp: a point 2 units beyond the edge, which gave 0 above, now
    // has some coverage, and one 2 units inside is no longer full.
    ShapeLayer soft = disc;
    soft.softness = 8;
    EXPECT_GT(soft.Coverage({12, 0}), 0);
    EXPECT_LT(soft.Coverage({8, 0}), 1);
}

TEST(ShapeLayer, PatternsCoverTheirDutyAndStayInsideTheClip) {
    struct Case {
        const char* shape;
        float expected;  // share of the area covered
    };
    // The checker expects half the area although it gets the same duty of 0.25 as the others,
    // whose share equals the duty.
    const Case cases[] = {{"stripes", 0.25f},
                          {"rings", 0.25f},
                          {"wedges", 0.25f},
                          {"checker", 0.5f},
                          {"spiral", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ShapeLayer layer = Layer(c.shape);
        layer.period = 16;
        layer.duty = 0.25f;
        layer.count = 6;
        float sum = 0;
        int samples = 0;
        // Samples pixel centres on a 128 x 128 grid, eight periods of 16 each way, so partial
        // periods hardly disturb the average.
        for (int y = -64; y < 64; ++y)
            for (int x = -64; x < 64; ++x, ++samples) sum += layer.Coverage({x + 0.5f, y + 0.5f});
        EXPECT_NEAR(sum / float(samples), c.expected, 0.03f);

        // Set only after the averaging, since a clip this small would blank most of the samples.
        // The three points lie about 42, 25 and 40 units out, all beyond 20.
        layer.clip = 20;
        EXPECT_EQ(layer.Coverage({30, 30}) + layer.Coverage({-25, 0}) + layer.Coverage({0, 40}), 0);
    }
}

TEST(ShapeLayer, GlowFadesFromFullAtTheCentreToNothingAtItsRadius) {
    ShapeLayer glow = Layer("glow");
    glow.radius = 32;
    glow.power = 2;
    EXPECT_FLOAT_EQ(glow.Coverage({0, 0}), 1);
    EXPECT_GT(glow.Coverage({8, 0}), glow.Coverage({16, 0}));
    // Half-way out, 16 / 32 squared is 0.25, and the remaining 0.75 squared is 0.5625.
    EXPECT_FLOAT_EQ(glow.Coverage({16, 0}), 0.5625f);  // (1 - 0.25)^2
    EXPECT_FLOAT_EQ(glow.Coverage({0, 32}), 0);
}

}  // namespace
