#include "tools/palettecheck/ColourVision.h"

#include <gtest/gtest.h>

namespace {

using PaletteCheck::DeltaE2000;
using PaletteCheck::Lab;
using PaletteCheck::Perceived;
using PaletteCheck::Vision;

// Pairs from Sharma, Wu and Dalal's published CIEDE2000 test data, chosen to reach the
// formula's hue wrap, its blue rotation term and its neutral-axis case.
TEST(ColourVisionTest, DeltaE2000MatchesThePublishedTestPairs) {
    struct Case {
        Lab x, y;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaE2000(c.x, c.y), c.expected, 1e-4) << c.expected;
        EXPECT_NEAR(DeltaE2000(c.y, c.x), c.expected, 1e-4) << c.expected << ", swapped";
    }
    EXPECT_EQ(DeltaE2000({40, 10, -20}, {40, 10, -20}), 0);
}

TEST(ColourVisionTest, SimulationsKeepGreysAndMergeTheColoursEachViewerConfuses) {
    for (Vision vision : PaletteCheck::kVisions) {
        const Lab white = Perceived({1, 1, 1, 1}, vision);
        EXPECT_NEAR(white.l, 100, 0.1) << VisionName(vision);
        EXPECT_LT(white.Chroma(), 1) << VisionName(vision);
        EXPECT_LT(Perceived({0.5f, 0.5f, 0.5f, 1}, vision).Chroma(), 1) << VisionName(vision);
    }
    // Pure red against a green of the same lightness: far apart in full colour vision, close
    // without red or green cones; blue against green keeps apart for them but not in
    // tritanopia, whose viewer lacks the blue cones.
    const Engine::Color red{0.85f, 0.2f, 0.1f, 1}, green{0.35f, 0.45f, 0, 1};
    const Engine::Color blue{0.2f, 0.45f, 0.9f, 1}, teal{0.1f, 0.6f, 0.5f, 1};
    auto distance = [](Engine::Color x, Engine::Color y, Vision v) {
        return DeltaE2000(Perceived(x, v), Perceived(y, v));
    };
    EXPECT_GT(distance(red, green, Vision::Normal), 40);
    EXPECT_LT(distance(red, green, Vision::Protanopia), 12);
    EXPECT_LT(distance(red, green, Vision::Deuteranopia), 12);
    EXPECT_GT(distance(red, green, Vision::Tritanopia), 30);
    EXPECT_GT(distance(blue, teal, Vision::Deuteranopia), 25);
    EXPECT_LT(distance(blue, teal, Vision::Tritanopia), distance(blue, teal, Vision::Normal) / 2);
}

TEST(ColourVisionTest, HueAndContrastReadAsUsual) {
    EXPECT_NEAR(Perceived({1, 0, 0, 1}, Vision::Normal).Hue(), 40, 1);
    EXPECT_NEAR(Perceived({0, 0, 1, 1}, Vision::Normal).Hue(), 306, 1);
    EXPECT_EQ(Lab{}.Hue(), 0);
    EXPECT_NEAR(PaletteCheck::ContrastRatio(0, 1), 21, 1e-9);
    EXPECT_NEAR(PaletteCheck::ContrastRatio(1, 0), 21, 1e-9);
    EXPECT_NEAR(PaletteCheck::RelativeLuminance({0.5f, 0.5f, 0.5f, 1}, Vision::Normal), 0.214,
                1e-3);
}

}  // namespace
