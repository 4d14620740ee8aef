/*
 * Checks the path from a family name to a font file and on to metrics and glyph pictures, using
 * fonts installed on the machine. Exact numbers depend on the face, so most checks compare values
 * with each other or allow a tolerance. The distance-field test renders one glyph in both modes at
 * the same size and uses the coverage picture as the measure for the field.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/FontError.h"
#include "engine/ui/FontLocator.h"

using Engine::Font;
using Engine::FontError;
using Engine::FontLocator;
using Engine::GlyphBitmap;
using Engine::GlyphRenderMode;

namespace {

// Pixels are stored row by row without padding, so the width is also the stride. Nothing is
// checked here, and x and y must lie inside the picture.
uint8_t At(const GlyphBitmap& b, int x, int y) {
    return b.pixels[size_t(y * b.width + x)];
}

}  // namespace

TEST(FontLocatorTest, FindsTheDefaultFamilyAndFallsBackWithAWarning) {
    // The capture has to exist before the first lookup, since the checks below count the warnings
    // made while it is in place.
    Engine::ScopedLogCapture log;
    const std::filesystem::path path = FontLocator::Find();
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(Font::Load(path)->Name(), "DejaVu Sans");
    EXPECT_EQ(log->Count("not installed"), 0);

    // The weight picks the family's face.
    EXPECT_EQ(FontLocator::Find("DejaVu Sans", FontLocator::kBold).filename(),
              "DejaVuSans-Bold.ttf");

    // An unknown family still gives an installed font, and says which one, and which package
    // would have brought the family.
    const std::filesystem::path substitute = FontLocator::Find("No Such Family 4711");
    EXPECT_TRUE(std::filesystem::exists(substitute));
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'No Such Family 4711' is not installed;"), 1);
    FontLocator::Find("No Such Family 4712", FontLocator::kBold, "fonts-no-such");
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning,
                         "'No Such Family 4712' is not installed (package fonts-no-such); using"),
              1);
}

TEST(FontTest, FilesThatAreNoFontsThrowNamingTheFile) {
    const auto dir = std::filesystem::temp_directory_path() / "tarvo-font-test";
    std::filesystem::create_directories(dir);
    const auto notAFont = dir / "notes.ttf";
    // The stream is a temporary, so the text is written out and the file closed by the end of this
    // statement, before the font is loaded.
    std::ofstream(notAFont) << "plain words, not a font";
    // One path cannot be opened and the other opens but cannot be read as a font; both must end in
    // the same error type.
    for (const auto& path : {dir / "missing.ttf", notAFont}) {
        try {
            Font::Load(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(FontTest, MetricsAreInEmsAndKerningPullsPairsTogether) {
    const auto font = Font::System();
    EXPECT_GT(font->Ascender(), 0.5f);
    EXPECT_LT(font->Descender(), 0);
    // The descender is negative, so subtracting it adds the depth below the baseline: 0.9 and -0.2
    // would ask for at least 1.1.
    EXPECT_GE(font->LineHeight(), font->Ascender() - font->Descender());
    EXPECT_GT(font->Advance(U'W'), font->Advance(U'i'));
    EXPECT_GT(font->Advance(U' '), 0);
    EXPECT_LT(font->Kerning(U'A', U'V'), 0);
    EXPECT_EQ(font->Kerning(U'o', U'o'), 0);
    EXPECT_TRUE(font->HasGlyph(U'é'));
    // U+10FFFD is a private-use code point to which Unicode gives no character, so the font is not
    // expected to have a glyph for it.
    EXPECT_FALSE(font->HasGlyph(char32_t(0x10FFFD)));
}

TEST(FontTest, DistanceFieldsAreSignedAndPaddedBySpread) {
    const auto font = Font::System();
    const GlyphBitmap coverage = font->Render(U'O', 48, GlyphRenderMode::Coverage);
    // A spread of 8 adds 8 pixels on each side, hence the 16 in the sizes below, while left moves
    // down by 8 and top up by 8. The tolerances leave room for rounding.
    const GlyphBitmap sdf = font->Render(U'O', 48, GlyphRenderMode::Sdf, 8);
    ASSERT_GT(coverage.width, 0);
    // The field reaches `spread` pixels beyond the outline on every side.
    EXPECT_NEAR(sdf.width, coverage.width + 16, 2);
    EXPECT_NEAR(sdf.height, coverage.height + 16, 2);
    EXPECT_NEAR(sdf.left, coverage.left - 8, 1);
    EXPECT_NEAR(sdf.top, coverage.top + 8, 1);

    // Along the middle row: outside the ring, its stroke, the hole, its stroke, outside.
    const int y = sdf.height / 2;
    // The value 128 marks the outline, with higher values inside. The left edge lies a full spread
    // away from it, where the field has fallen to 0.
    EXPECT_EQ(At(sdf, 0, y), 0);
    EXPECT_LT(At(sdf, sdf.width / 2, y), 128);
    // The left third of the row crosses one side of the ring. Taking the maximum finds the stroke
    // without having to know its exact column.
    int inside = 0;
    for (int x = 0; x < sdf.width / 3; ++x) inside = std::max<int>(inside, At(sdf, x, y));
    EXPECT_GT(inside, 128);
    // Coverage is full inside the stroke and empty in the hole.
    const int cy = coverage.height / 2;
    EXPECT_EQ(At(coverage, coverage.width / 2, cy), 0);
    EXPECT_EQ(*std::max_element(coverage.pixels.begin(), coverage.pixels.end()), 255);
}

TEST(FontTest, BlanksRenderToNothing) {
    const auto font = Font::System();
    for (auto mode : {GlyphRenderMode::Coverage, GlyphRenderMode::Sdf}) {
        // The spread is not added around a blank either, or the distance field of a space would be
        // a picture made of padding alone.
        const GlyphBitmap blank = font->Render(U' ', 32, mode);
        EXPECT_EQ(blank.width, 0);
        EXPECT_TRUE(blank.pixels.empty());
    }
}
