/*
 * Writes small scene files, passes them to `MeasureTexts` with a black ground colour, and checks
 * the contrast reported under each text's label. The second test checks that a malformed colour
 * raises an error that names the scene.
 */
#include "tools/palettecheck/TextContrast.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "support/TemporaryFolder.h"

namespace {

TEST(TextContrastTest, EachTextAgainstItsAncestorsImagesAndTheTintedOnesInEveryPalette) {
    TemporaryFolder folder("palettecheck");
    const std::filesystem::path scene = folder / "Test.scene";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is measured. Veil is white at half opacity over black, hence mid grey, and Unseen adds
    // nothing at opacity 0, so Ink is black on grey. Faint blends to the same grey on black. Shown
    // has opacity 0 yet is expected at 21, the figure for opaque white. The controller's fields
    // refer to objects by id: 10, 11 and 12.
    std::ofstream(scene) << R"({"objects": [
        {"id": 1, "name": "Plain", "components": [{"type": "Text"}]},
        {"id": 2, "name": "Panel", "components": [{"type": "Image", "fields": {"m_color": [0.5, 0.5, 0.5, 1]}}],
         "children": [{"id": 3, "name": "Label", "components": [{"type": "SdfText", "fields": {"m_color": [1, 1, 1, 1]}}]}]},
        {"id": 4, "name": "Veil", "components": [{"type": "Image", "fields": {"m_color": [1, 1, 1, 0.5]}}],
         "children": [{"id": 5, "name": "Unseen", "components": [{"type": "Image", "fields": {"m_color": [1, 1, 1, 0]}}],
           "children": [{"id": 6, "name": "Ink", "components": [{"type": "Text", "fields": {"m_color": [0, 0, 0, 1]}}]}]}]},
        {"id": 7, "name": "Faint", "components": [{"type": "Text", "fields": {"m_color": [1, 1, 1, 0.5]}}]},
        {"id": 8, "name": "Shown", "components": [{"type": "Text", "fields": {"m_color": [1, 1, 1, 0]}}]},
        {"id": 9, "name": "Hud", "children": [
          {"id": 10, "name": "Current", "components": [{"type": "Text"}]},
          {"id": 12, "name": "Marker", "components": [{"type": "Image"}]},
          {"id": 11, "name": "Next", "components": [{"type": "Text"}]}]},
        {"id": 20, "components": [{"type": "GameController", "fields": {"m_levelCurrent": 10,
          "m_levelNext": 11, "m_levelProgressionCircleNext": 12, "m_levelNextInk": [0, 0, 0, 1]}}]}]})";
    // One white and one mid grey ball colour give 21 and 5.28 against black, which tells the ball
    // 1 entries from the ball 2 ones.
    Tarvo::Level palette;
    palette.m_color1 = {1, 1, 1, 1};
    palette.m_color2 = {0.5f, 0.5f, 0.5f, 1};
    const auto figures = PaletteCheck::MeasureTexts(scene, {0, 0, 0, 1}, {palette});
    // White on black is 21; mid grey (0.214 of the light) against white 3.98, against black 5.28.
    const std::map<std::string, double> expected = {
        {"Test.scene: /Plain", 21},
        {"Test.scene: /Panel/Label", 3.98},
        {"Test.scene: /Veil/Unseen/Ink", 5.28},
        {"Test.scene: /Faint", 5.28},
        {"Test.scene: /Shown", 21},
        {"Test.scene: /Hud/Current (palette 1, ball 1)", 21},
        {"Test.scene: /Hud/Current (palette 1, ball 2)", 5.28},
        {"Test.scene: /Hud/Next (palette 1, ball 1)", 21},
        {"Test.scene: /Hud/Next (palette 1, ball 1) on its marker", 21},
        {"Test.scene: /Hud/Next (palette 1, ball 2)", 5.28},
        {"Test.scene: /Hud/Next (palette 1, ball 2) on its marker", 5.28},
    };
    // The loop below visits only the texts that were returned, so it would not notice an absent
    // one; the size check does.
    ASSERT_EQ(figures.size(), expected.size());
    for (const PaletteCheck::TextFigures& text : figures) {
        // Stops at an unknown label, for which `at` would throw.
        ASSERT_TRUE(expected.count(text.where)) << text.where;
        // The tolerance covers expected values rounded to two decimals.
        EXPECT_NEAR(text.contrast, expected.at(text.where), 0.02) << text.where;
    }
}

TEST(TextContrastTest, ADamagedColourIsRefusedNamingTheFile) {
    TemporaryFolder folder("palettecheck");
    const std::filesystem::path scene = folder / "Bad.scene";
    std::ofstream(scene) << R"({"objects": [{"name": "T", "components": [{"type": "Text", "fields": {"m_color": "red"}}]}]})";
    // Caught by hand instead of with `EXPECT_THROW`, because the message has to be examined too.
    try {
        PaletteCheck::MeasureTexts(scene, {0, 0, 0, 1}, {});
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.scene"), std::string::npos) << e.what();
    }
}

}  // namespace
