/*
 * Checks that a gradient blends colour and alpha from separate key lists.
 */
#include <gtest/gtest.h>

#include "engine/core/Gradient.h"

using Engine::Color;
using Engine::Gradient;

namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

TEST(GradientTest, ColourAndAlphaBlendSeparatelyAndHoldOutsideTheirKeys) {
    Gradient g({{{1, 0, 0, 1}, 0.2f}, {{0, 0, 1, 1}, 0.6f}}, {{1, 0}, {0, 1}});
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});
    // 0.4 is halfway between the colour keys at 0.2 and 0.6, while alpha falls from 1 at 0 to 0 at
    // 1, which gives 1 - 0.4 = 0.6.
    ExpectColor(g.Evaluate(0.4f), {0.5f, 0, 0.5f, 0.6f});
    ExpectColor(g.Evaluate(0.9f), {0, 0, 1, 0.1f});
    ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0});
}

TEST(GradientTest, NoKeysIsOpaqueWhite) { ExpectColor(Gradient().Evaluate(0.3f), Color::White()); }

}  // namespace
