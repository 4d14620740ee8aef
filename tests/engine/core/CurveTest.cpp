/*
 * Checks curve evaluation against values worked out by hand, along with clamping, stepped segments
 * and key sorting. A key is written as time, value, in tangent, out tangent.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Curve.h"

using Engine::Curve;
using Engine::Keyframe;

namespace {

TEST(CurveTest, HermiteBetweenKeysMatchesHandComputedValues) {
    // Keys (0, 0, out 0) and (2, 10, in 6): d = 2, m0 = 0, m1 = 12.
    Curve c({{0, 0, 0, 0}, {2, 10, 6, 0}});
    struct Case { float t, expected; };
    // v = (-2s³ + 3s²)·10 + (s³ - s²)·12 with s = t / 2
    for (Case k : {Case{0.5f, 1.0f}, Case{1.0f, 3.5f}, Case{1.5f, 6.75f}}) {
        // At t = 1, s is 0.5: 0.5·10 + (0.125 - 0.25)·12 = 5 - 1.5 = 3.5.
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5) << k.t;
    }
}

TEST(CurveTest, ClampedOutsideTheKeysAndEmptyIsZero) {
    Curve c({{1, 3, 0, 0}, {4, 9, 0, 0}});
    EXPECT_EQ(c.Evaluate(-100), 3);
    EXPECT_EQ(c.Evaluate(1), 3);
    EXPECT_EQ(c.Evaluate(4), 9);
    EXPECT_EQ(c.Evaluate(50), 9);
    EXPECT_EQ(Curve().Evaluate(2), 0);
    EXPECT_EQ(Curve({{5, 7, 0, 0}}).Evaluate(0), 7);
}

TEST(CurveTest, LinearCurveIsAStraightLine) {
    Curve c = Curve::Linear(1, 10, 51, 60);
    // From (1, 10) to (51, 60) the slope is 50 / 50 = 1, so the value is t + 9.
    for (float t : {1.0f, 7.5f, 26.0f, 50.0f}) EXPECT_NEAR(c.Evaluate(t), t + 9, 1e-4) << t;
}

TEST(CurveTest, InfiniteTangentHoldsTheSegmentStart) {
    const float inf = std::numeric_limits<float>::infinity();
    Curve c({{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 0, 0, 0}});
    EXPECT_EQ(c.Evaluate(0.99f), 1);
    // The next segment is flat at both ends, so its middle is halfway from 5 to 0; the infinite
    // tangent affects only its own segment.
    EXPECT_NEAR(c.Evaluate(1.5f), 2.5f, 1e-5);
}

TEST(CurveTest, KeysAreSortedWhateverTheirOrder) {
    Curve c({{2, 10, 0, 0}, {0, 0, 0, 0}});
    c.AddKey({1, 5, 0, 0});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_EQ(c.Keys()[1].time, 1);
    EXPECT_EQ(c.Evaluate(1), 5);
}

}  // namespace
