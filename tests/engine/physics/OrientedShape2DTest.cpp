/*
 * Tests shapes given by a centre, two half-axes and a radius, checking their narrowest width,
 * overlap and bounds. The axes need not be at right angles, so one form covers circles (both axes
 * zero), capsules (one zero), boxes and skewed boxes. Tables of worked cases pin down the limits,
 * then a long random run compares the answers with those of the general convex shape that Exact
 * returns.
 */
#include "engine/physics/OrientedShape2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

using Engine::OrientedShape2D;
using Engine::Vector2;

namespace {

// Turns counterclockwise about the origin: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Turned(Vector2 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// A box of the given size, turned about its centre.
OrientedShape2D Box(Vector2 centre, Vector2 size, float degrees = 0) {
    // The axes are half the sides, so a {2, 2} box reaches 1 from its centre along each. The
    // radius of 0 keeps its corners sharp.
    return {centre, Turned({size.x / 2, 0}, degrees), Turned({0, size.y / 2}, degrees), 0};
}
// With both axes zero only the centre point is left, and the radius alone gives the extent.
OrientedShape2D Circle(Vector2 centre, float radius) {
    return {centre, {0, 0}, {0, 0}, radius};
}

struct WidthCase {
    const char* name;
    OrientedShape2D shape;
    // The full width, not half: a circle of radius 0.5 has 1, and a capsule of radius 0.2 has 0.4.
    float width;
};

class OrientedShapeWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(OrientedShapeWidthTest, IsTheNarrowestExtent) {
    EXPECT_NEAR(GetParam().shape.MinWidth(), GetParam().width, 1e-5f);
}

// The width is measured across the shape and not along x or y, so the line turned by 30 degrees
// keeps its 0.08 although its bounds are much wider.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OrientedShapeWidthTest,
    ::testing::Values(WidthCase{"Circle", Circle({3, 1}, 0.5f), 1},
                      WidthCase{"Capsule", {{0, 0}, {1, 0}, {0, 0}, 0.2f}, 0.4f},
                      WidthCase{"ThinLine", Box({0, 0}, {0.08f, 1.2f}), 0.08f},
                      WidthCase{"TurnedThinLine", Box({2, 2}, {1.2f, 0.08f}, 30), 0.08f},
                      // Sides 2 and 2.83 at 45 degrees: 1.41 across the longer side.
                      WidthCase{"SkewedBox", {{0, 0}, {1, 0}, {1, 1}, 0}, std::sqrt(2.0f)},
                      WidthCase{"BoxWithNoWidth", Box({0, 0}, {0, 1}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    OrientedShape2D a;
    OrientedShape2D b;
    bool overlaps;
};

class OrientedShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// The two shapes can be of different kinds, so asking both ways round checks that the order of the
// kinds does not matter.
TEST_P(OrientedShapeOverlapTest, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OrientedShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"CirclesTouching", Circle({0, 0}, 1), Circle({1.5f, 0}, 0.5f), true},
        OverlapCase{"CirclesApart", Circle({0, 0}, 1), Circle({1.51f, 0}, 0.5f), false},
        OverlapCase{"CircleOnAnEdge", Box({0, 0}, {2, 2}), Circle({1.5f, 0.9f}, 0.5f), true},
        OverlapCase{"CircleInside", Box({0, 0}, {2, 2}), Circle({0.2f, 0.1f}, 0.1f), true},
        // Within reach of both edges' lines, but not of the corner.
        OverlapCase{"CirclePastACorner", Box({0, 0}, {2, 2}), Circle({1.4f, 1.4f}, 0.5f), false},
        OverlapCase{"CirclePastATurnedCorner", Box({0, 0}, {2, 2}, 45), Circle({1.75f, 0}, 0.3f),
                    false},
        OverlapCase{"CircleOnATurnedCorner", Box({0, 0}, {2, 2}, 45), Circle({1.6f, 0}, 0.3f),
                    true},
        OverlapCase{"CircleOnABoxWithNoWidth", Box({0, 0}, {0, 2}), Circle({0.15f, 0.9f}, 0.2f),
                    true},
        // A skewed box is not a rectangle: clamping along its axes would miss this contact.
        OverlapCase{"CircleTouchingASkewedBox",
                    {{0, 0}, {1, 0}, {1, 1}, 0},
                    Circle({-1, 0.2f}, 0.2f),
                    true},
        // Their bounds overlap, but a gap runs between them along the diagonal.
        OverlapCase{"TurnedBoxesWithADiagonalGap", Box({0, 0}, {2, 0.2f}, 45),
                    Box({0.6f, -0.2f}, {2, 0.2f}, 45), false},
        OverlapCase{"ThinLinesCrossing", Box({0, 0}, {0.08f, 1.2f}), Box({0, 0}, {0.08f, 1.2f}, 90),
                    true},
        OverlapCase{"BoxesEdgeToEdge", Box({0, 0}, {2, 2}), Box({2, 0.5f}, {2, 2}), true},
        OverlapCase{"SkewedBoxOnABoxCorner",
                    {{0, 0}, {1, 0}, {1, 1}, 0},
                    Box({-1.05f, 0.3f}, {0.4f, 0.4f}),
                    true},
        OverlapCase{
            "CircleOnACapsuleEnd", {{0, 0}, {1, 0}, {0, 0}, 0.2f}, Circle({1.5f, 0}, 0.3f), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The short paths must agree with the general convex test on every shape the colliders make.
TEST(OrientedShapeAgreementTest, ShortPathsAgreeWithTheGeneralTestAndBounds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-2, 2);
    // Starting at 0 lets nearly flat and nearly pointlike shapes come up too.
    std::uniform_real_distribution<float> size(0, 1.5f);
    std::uniform_real_distribution<float> turn(0, 360);
    auto shape = [&](int kind) -> OrientedShape2D {
        switch (kind) {
            case 0:
                return Circle({place(random), place(random)}, size(random));
            case 1:
                return Box({place(random), place(random)}, {size(random), size(random)},
                           turn(random));
            // A skewed box: the first axis lies along x and the second leans away from it by
            // random amounts.
            case 2:
                return {{place(random), place(random)},
                        {size(random), 0},
                        {size(random), size(random)},
                        0};
            // A capsule: the second axis is zero, and the first is half the segment between the
            // two round ends.
            default:
                return {{place(random), place(random)},
                        Turned({size(random), 0}, turn(random)),
                        {0, 0},
                        size(random)};
        }
    };
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const OrientedShape2D a = shape(i % 4);
        // Dividing by 4 first makes b's kind change once for every four of a's, so 16 rounds cover
        // all 16 ordered pairs of kinds. Round 6 pairs kind 2 with kind 1, and 4000 rounds give
        // each pairing 250 tries.
        const OrientedShape2D b = shape(i / 4 % 4);
        // The general shape's answer serves as the reference for the short paths.
        const bool expected = a.Exact().Overlaps(b.Exact());
        ASSERT_EQ(a.Overlaps(b), expected) << "pair " << i;
        overlapping += expected;

        // Checking the bounds of a alone is enough, since a goes through all four kinds in turn.
        const Engine::Bounds2D fast = a.Bounds();
        const Engine::Bounds2D exact = a.Exact().Bounds();
        // Bounds are compared with a tolerance because the two ways of computing them may round
        // differently.
        ASSERT_NEAR(fast.min.x, exact.min.x, 1e-5f) << "shape " << i;
        ASSERT_NEAR(fast.min.y, exact.min.y, 1e-5f) << "shape " << i;
        ASSERT_NEAR(fast.max.x, exact.max.x, 1e-5f) << "shape " << i;
        ASSERT_NEAR(fast.max.y, exact.max.y, 1e-5f) << "shape " << i;
    }
    // Both answers come up often enough for the agreement to mean something.
    EXPECT_GT(overlapping, 1000);
    EXPECT_LT(overlapping, 3000);
}

}  // namespace
