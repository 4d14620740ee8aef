/*
 * Tests the overlap, sweeping and bounds of convex shapes made of a few points with a radius
 * around them: circles, capsules and quads. Touching counts as overlap, and the table's cases are
 * asked both ways round because the answer must not depend on the order. The sweep tests then use
 * circles of radius zero as point probes, to see which places a moved shape covers.
 */
#include "engine/physics/ConvexShape2D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using Engine::ConvexShape2D;
using Engine::Vector2;

namespace {

// Here x and y are half the sides after turning, so the corners are the centre plus or minus each,
// listed counterclockwise. A side of zero makes corners coincide: size {2, 0} about the origin
// gives (-1, 0), (1, 0), (1, 0), (-1, 0), the flat boxes of the table.
ConvexShape2D Box(Vector2 centre, Vector2 size, float degrees = 0) {
    const float a = degrees * Engine::kDegreesToRadians;
    const Vector2 x = Vector2(std::cos(a), std::sin(a)) * (size.x / 2);
    const Vector2 y = Vector2(-std::sin(a), std::cos(a)) * (size.y / 2);
    return ConvexShape2D::Quad(centre - x - y, centre + x - y, centre + x + y, centre - x + y);
}

struct OverlapCase {
    const char* name;
    ConvexShape2D a;
    ConvexShape2D b;
    bool overlaps;
};

class ConvexShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ConvexShapeOverlapTest, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
}

// Most cases sit near the limit. The touching circles are 1.5 apart with radii 1 and 0.5. The
// circle past the corner is (0.4, 0.4) away from it, about 0.57, which is more than 0.5. The
// capsules in line touch across a gap of 0.4, the sum of their radii, while those side by side are
// 0.45 apart. The turned box with its corner in reaches left to 1.6 - 0.99 = 0.61, inside the edge
// at 1. The mirrored box lists its corners clockwise, so the winding must not matter.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ConvexShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"CirclesTouching", ConvexShape2D::Circle({0, 0}, 1),
                    ConvexShape2D::Circle({1.5f, 0}, 0.5f), true},
        OverlapCase{"CirclesApart", ConvexShape2D::Circle({0, 0}, 1),
                    ConvexShape2D::Circle({1.6f, 0}, 0.5f), false},
        OverlapCase{"CircleNearAnEdge", Box({0, 0}, {2, 2}),
                    ConvexShape2D::Circle({1.4f, 0.3f}, 0.5f), true},
        // Within reach of both edges' lines, but out of reach of the corner itself.
        OverlapCase{"CirclePastACorner", Box({0, 0}, {2, 2}),
                    ConvexShape2D::Circle({1.4f, 1.4f}, 0.5f), false},
        OverlapCase{"CircleInsideABox", Box({0, 0}, {4, 4}), ConvexShape2D::Circle({0.5f, 0}, 0.1f),
                    true},
        OverlapCase{"BoxInsideACircle", ConvexShape2D::Circle({0, 0}, 5), Box({1, 1}, {0.5f, 0.5f}),
                    true},
        OverlapCase{"BoxInsideABox", Box({0, 0}, {4, 4}, 30), Box({0.2f, 0}, {0.5f, 0.5f}, 10),
                    true},
        OverlapCase{"BoxesCornerIn", Box({0, 0}, {2, 2}), Box({1.6f, 0}, {1.4f, 1.4f}, 45), true},
        // Their bounds overlap, but a gap runs between them along the diagonal.
        OverlapCase{"RotatedBoxesWithADiagonalGap", Box({0, 0}, {2, 0.2f}, 45),
                    Box({0.6f, -0.2f}, {2, 0.2f}, 45), false},
        OverlapCase{"ThinBoxesCrossing", Box({0, 0}, {3, 0.05f}), Box({0, 0}, {3, 0.05f}, 90),
                    true},
        OverlapCase{"CapsulesInLineApart", ConvexShape2D::Capsule({0, 0}, {1, 0}, 0.2f),
                    ConvexShape2D::Capsule({2, 0}, {3, 0}, 0.2f), false},
        OverlapCase{"CapsulesInLineEndsTouching", ConvexShape2D::Capsule({0, 0}, {1, 0}, 0.2f),
                    ConvexShape2D::Capsule({1.4f, 0}, {3, 0}, 0.2f), true},
        OverlapCase{"CapsulesSideBySide", ConvexShape2D::Capsule({0, 0}, {2, 0}, 0.2f),
                    ConvexShape2D::Capsule({1, 0.45f}, {3, 0.45f}, 0.2f), false},
        OverlapCase{"CapsuleThroughABoxWithNoCornerInside", Box({0, 0}, {1, 1}),
                    ConvexShape2D::Capsule({-3, 0}, {3, 0}, 0.01f), true},
        OverlapCase{"MirroredBox", ConvexShape2D::Quad({-1, -1}, {-1, 1}, {1, 1}, {1, -1}),
                    ConvexShape2D::Circle({0.2f, 0.2f}, 0.1f), true},
        OverlapCase{"FlatBoxIsASegment", Box({0, 0}, {2, 0}),
                    ConvexShape2D::Circle({0.5f, 0.3f}, 0.2f), false},
        // On the line of a flat box but past its end: a flat box holds no inside.
        OverlapCase{"PointInLineWithAFlatBoxPastItsEnd", Box({0, 0}, {2, 0}),
                    ConvexShape2D::Circle({3, 0}, 0.2f), false},
        OverlapCase{"FlatBoxesInLineApart", Box({0, 0}, {2, 0}), Box({3, 0}, {2, 0}), false},
        OverlapCase{"FlatBoxesInLineOverlapping", Box({0, 0}, {2, 0}), Box({1.5f, 0}, {2, 0}),
                    true},
        OverlapCase{"BoxesEdgeToEdge", Box({0, 0}, {2, 2}), Box({2, 0.5f}, {2, 2}), true},
        OverlapCase{"BoxesAHairApart", Box({0, 0}, {2, 2}), Box({2.001f, 0.5f}, {2, 2}), false},
        OverlapCase{"ZeroSizedBoxInsideABox", Box({0, 0}, {2, 2}), Box({0.3f, 0.3f}, {0, 0}),
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexShapeSweptTest, PointSweepsIntoASegmentAndBoxIntoItsHull) {
    // The centre travels from (1, 2) to (1, -2), leaving a segment of two points with the same
    // radius.
    const ConvexShape2D point = ConvexShape2D::Circle({1, 2}, 0.3f).Swept({0, -4});
    ASSERT_EQ(point.count, 2);
    EXPECT_FLOAT_EQ(point.radius, 0.3f);
    EXPECT_TRUE(point.Overlaps(ConvexShape2D::Circle({1, 0}, 0)));
    // This probe is 0.5 beyond the end at (1, -2), further than the radius of 0.3.
    EXPECT_FALSE(point.Overlaps(ConvexShape2D::Circle({1, -2.5f}, 0)));

    // A unit box moved diagonally covers a hexagon: not the corners off the diagonal.
    const ConvexShape2D box = Box({0, 0}, {1, 1}).Swept({3, 3});
    // Start and end have eight corners together, but (0.5, 0.5) and (2.5, 2.5) lie inside the
    // hull, which leaves six.
    EXPECT_EQ(box.count, 6);
    // Neither the starting nor the final box covers this point; only the stretch between them
    // does.
    EXPECT_TRUE(box.Overlaps(ConvexShape2D::Circle({1.5f, 1.5f}, 0)));
    // The far corner of the final box itself, so this holds only because touching counts.
    EXPECT_TRUE(box.Overlaps(ConvexShape2D::Circle({3.5f, 3.5f}, 0)));
    // Between the two boxes the hull is the band where x and y differ by at most 1. Here they
    // differ by 3, although the point is within the hull's bounds.
    EXPECT_FALSE(box.Overlaps(ConvexShape2D::Circle({3.2f, 0.2f}, 0)));
    EXPECT_FALSE(box.Overlaps(ConvexShape2D::Circle({0.2f, 3.2f}, 0)));

    // Along its own axis a capsule stays a capsule, only longer.
    const ConvexShape2D capsule = ConvexShape2D::Capsule({0, 0}, {1, 0}, 0.2f).Swept({2, 0});
    // All four end points, at x = 0, 1, 2 and 3, are on one line, so only the outer two remain.
    EXPECT_EQ(capsule.count, 2);
    // The swept capsule ends at 3 + 0.2, so a probe at 3.1 is inside and one at 3.3 is not.
    EXPECT_TRUE(capsule.Overlaps(ConvexShape2D::Circle({3.1f, 0}, 0)));
    EXPECT_FALSE(capsule.Overlaps(ConvexShape2D::Circle({3.3f, 0}, 0)));
}

TEST(ConvexShapeSweptTest, BoundsIncludeTheRadius) {
    const Engine::Bounds2D bounds = ConvexShape2D::Capsule({0, 0}, {2, 1}, 0.5f).Bounds();
    // The end points span (0, 0) to (2, 1) and the radius adds 0.5 on each side. Halves are exact
    // in floats, so plain equality works.
    EXPECT_EQ(bounds.min, Vector2(-0.5f, -0.5f));
    EXPECT_EQ(bounds.max, Vector2(2.5f, 1.5f));
}

}  // namespace
