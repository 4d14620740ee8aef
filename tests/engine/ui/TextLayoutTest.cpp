/*
 * Checks how TextLayout places glyphs, breaks lines and fits a font size, using one system font
 * shared by the suite. Expected pen positions are derived from that font's own advances, kerning,
 * ascender and line height, scaled by the font size. Several wrapping limits come from measuring a
 * phrase unwrapped with Width, adding a little slack, and laying out a longer text at that limit.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Font.h"

using Engine::Alignment;
using Engine::Font;
using Engine::Rect;
using Engine::TextLayout;

class TextLayoutTest : public testing::Test {
protected:
    // gtest calls this once before the suite's first test and the teardown after its last, so Lay
    // and Width, which dereference font unchecked, are usable only while a test runs.
    static void SetUpTestSuite() { font = Font::System(); }
    static void TearDownTestSuite() { font.reset(); }

    static TextLayout::Result Lay(std::u32string_view text, Rect rect,
                                  TextLayout::Settings settings = {}) {
        return TextLayout::Lay(*font, text, rect, settings);
    }
    // With wrapping off the empty rectangle sets no limit, so the text stays on one line however
    // wide it is.
    static float Width(std::u32string_view text, float size) {
        TextLayout::Settings s;
        s.fontSize = size;
        s.wrap = false;
        return Lay(text, {}, s).size.x;
    }

    static std::shared_ptr<Font> font;
};
std::shared_ptr<Font> TextLayoutTest::font;

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    // Centred on the origin with y pointing up: x runs from -100 to 100 and the top edge is y =
    // 50, hence 50 - ascender and -width / 2 below.
    const Rect rect{-100, -50, 200, 100};
    TextLayout::Settings s;
    s.fontSize = 20;
    const float width = Width(U"Hi", 20);
    const float ascender = font->Ascender() * 20;
    // Font metrics are in ems, and the descender is negative below the baseline, so subtracting it
    // adds its depth.
    const float height = (font->Ascender() - font->Descender()) * 20;
    struct Case {
        Alignment alignment;
        float penX, baseline;
    };
    // With an ascender of 0.9 and a descender of -0.2, the block is 22 high and its ascender 18,
    // so the baseline is 32 for upper, 11 - 18 = -7 for middle and -50 + 22 - 18 = -46 for lower.
    const Case cases[] = {
        {Alignment::UpperLeft, -100, 50 - ascender},
        {Alignment::UpperCenter, -width / 2, 50 - ascender},
        {Alignment::UpperRight, 100 - width, 50 - ascender},
        {Alignment::MiddleLeft, -100, height / 2 - ascender},
        {Alignment::MiddleCenter, -width / 2, height / 2 - ascender},
        {Alignment::LowerRight, 100 - width, -50 + height - ascender},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        s.alignment = c.alignment;
        const TextLayout::Result r = Lay(U"Hi", rect, s);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_NEAR(r.glyphs[0].pen.x, c.penX, 1e-3f);
        EXPECT_NEAR(r.glyphs[0].pen.y, c.baseline, 1e-3f);
        EXPECT_NEAR(r.size.x, width, 1e-3f);
        EXPECT_NEAR(r.size.y, height, 1e-3f);
    }
}

TEST_F(TextLayoutTest, LinesBreakAtLineFeedsAndAtTheLastSpaceThatFits) {
    TextLayout::Settings s;
    s.fontSize = 10;
    const float lineAdvance = font->LineHeight() * 10;
    const float limit = Width(U"level one", 10) + 1;  // "level one" fits, "level one two" not
    const Rect rect{0, -100, limit, 100};

    const auto r = Lay(U"level one two six\nfour", rect, s);
    // Must end the test on any other count, because g.line indexes the three-entry array below.
    ASSERT_EQ(r.lineCount, 3);
    std::u32string lines[3];
    // Spaces inside a line are placed as glyphs, while the space or line feed at a break is not,
    // so the expected strings have no trailing blank.
    for (const auto& g : r.glyphs) lines[g.line] += g.character;
    EXPECT_EQ(lines[0], U"level one");
    EXPECT_EQ(lines[1], U"two six");
    EXPECT_EQ(lines[2], U"four");
    // Gives the pen of the line's first glyph, or the origin if the line has none.
    const auto first = [&](int line) {
        for (const auto& g : r.glyphs)
            if (g.line == line) return g.pen;
        return Engine::Vector2{};
    };
    EXPECT_FLOAT_EQ(first(1).x, 0);  // the wrapped line starts at its word
    EXPECT_NEAR(first(0).y - first(1).y, lineAdvance, 1e-3f);
    EXPECT_NEAR(first(1).y - first(2).y, lineAdvance, 1e-3f);

    // Extra line spacing is in ems; without wrapping the long line stays whole.
    s.lineSpacing = 0.5f;
    s.wrap = false;
    const auto spaced = Lay(U"level one two six\nfour", rect, s);
    EXPECT_EQ(spaced.lineCount, 2);
    // Half an em at size 10 is 5 units, added once between the two lines.
    EXPECT_NEAR(spaced.glyphs[0].pen.y - spaced.glyphs.back().pen.y, lineAdvance + 5, 1e-3f);
    EXPECT_GT(spaced.size.x, limit);
}

// A wrapped paragraph never ends on one word alone when the word before it fits beside it;
// a paragraph's one word, or a pair too wide for a line, stays as it is.
TEST_F(TextLayoutTest, AWrappedParagraphNeverEndsOnOneWordAlone) {
    TextLayout::Settings s;
    s.fontSize = 10;
    const auto lines = [&](std::u32string_view text, float width) {
        const auto r = Lay(text, {0, -100, width, 100}, s);
        std::vector<std::u32string> out(size_t(r.lineCount));
        for (const auto& g : r.glyphs) out[size_t(g.line)] += g.character;
        return out;
    };
    // Wide enough to end the first line at "its", which would strand "colour"; the expected break
    // moves "its" down to join it.
    const float sentence = Width(U"Meet each line with the ball of its", 10) + 1;
    EXPECT_EQ(lines(U"Meet each line with the ball of its colour", sentence),
              (std::vector<std::u32string>{U"Meet each line with the ball of", U"its colour"}));
    // "level one" fits here, yet "one" moves down so that "two" is not left alone.
    EXPECT_EQ(lines(U"level one two", Width(U"level one", 10) + 1),
              (std::vector<std::u32string>{U"level", U"one two"}));
    const float word = Width(U"level", 10) + 1;  // "one two" does not fit: left alone
    EXPECT_EQ(lines(U"level one two", word),
              (std::vector<std::u32string>{U"level", U"one", U"two"}));
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksInsideAndTrailingBlanksAreNotMeasured) {
    TextLayout::Settings s;
    s.fontSize = 10;
    s.alignment = Alignment::UpperRight;
    // Holds three letters and no fourth, so seven break as 3 + 3 + 1, making three lines.
    const float limit = Width(U"WWW", 10) + 0.5f;
    const auto r = Lay(U"WWWWWWW", {0, 0, limit, 50}, s);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_LE(r.size.x, limit);

    // Right alignment ignores the blanks after the last word.
    const auto padded = Lay(U"WW   ", {0, 0, 100, 50}, s);
    EXPECT_NEAR(padded.size.x, Width(U"WW", 10), 1e-3f);
    // If the blanks counted, the first pen would lie further left by their width.
    EXPECT_NEAR(padded.glyphs[0].pen.x, 100 - Width(U"WW", 10), 1e-3f);
}

TEST_F(TextLayoutTest, KerningSpacingAndTabsMoveThePen) {
    TextLayout::Settings s;
    s.fontSize = 100;
    s.wrap = false;
    const auto av = Lay(U"AV", {}, s);
    // Kerning is in ems like the advance and shifts the second glyph of the pair.
    EXPECT_NEAR(av.glyphs[1].pen.x, (font->Advance(U'A') + font->Kerning(U'A', U'V')) * 100, 1e-3f);
    s.characterSpacing = 0.1f;
    const auto spaced = Lay(U"AV", {}, s);
    // 0.1 em at size 100 moves the second glyph by 10.
    EXPECT_NEAR(spaced.glyphs[1].pen.x - av.glyphs[1].pen.x, 10, 1e-3f);

    // A tab is four spaces wide and draws nothing; other control characters take no room.
    s.characterSpacing = 0;
    const auto tabbed = Lay(U"A\tV\r", {}, s);
    ASSERT_EQ(tabbed.glyphs.size(), 2u);
    EXPECT_NEAR(tabbed.glyphs[1].pen.x, (font->Advance(U'A') + 4 * font->Advance(U' ')) * 100,
                1e-3f);
    // The width ends at the V's advance, which shows that the carriage return after it adds
    // nothing.
    EXPECT_NEAR(tabbed.size.x, tabbed.glyphs[1].pen.x + font->Advance(U'V') * 100, 1e-3f);
}

TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeThatFits) {
    TextLayout::Settings s;
    s.wrap = true;
    const std::u32string text = U"Level completed, well played";
    struct Case {
        Rect rect;
        float min, max;
    };
    const Case cases[] = {
        {{0, 0, 300, 60}, 5, 80},    // shrinks below the maximum
        {{0, 0, 3000, 600}, 5, 80},  // room enough: the maximum
        {{0, 0, 30, 4}, 10, 80},     // nothing fits: the minimum
    };
    for (const Case& c : cases) {
        const float size = TextLayout::FitFontSize(*font, text, c.rect, s, c.min, c.max);
        SCOPED_TRACE(size);
        EXPECT_GE(size, c.min);
        EXPECT_LE(size, c.max);
        s.fontSize = size;
        const bool fits = TextLayout::Fits(Lay(text, c.rect, s), c.rect.Size());
        // The minimum is returned even when the text overflows at it, so fitting is required only
        // above it.
        if (size > c.min) {
            EXPECT_TRUE(fits);
        }
        // A slightly larger size must overflow, which pins the result to within 0.05 of the
        // largest that fits. At the maximum there may still be room, so that case is left out.
        if (size < c.max) {
            s.fontSize = size + 0.05f;
            EXPECT_FALSE(TextLayout::Fits(Lay(text, c.rect, s), c.rect.Size()));
        }
    }
}
