#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"
#include "engine/ui/TextLayout.h"

namespace {

using Engine::Font;
using Engine::TextLayout;

class TextShapingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        font = Font::System();
        fallback = std::make_unique<Engine::FontFallback>();
    }
    static void TearDownTestSuite() {
        font.reset();
        fallback.reset();
    }

    static TextLayout::Result Lay(std::u32string_view text, Engine::Rect rect = {},
                                  bool wrap = false) {
        TextLayout::Settings s;
        s.fontSize = 100;
        s.wrap = wrap;
        s.fallback = fallback.get();
        return TextLayout::Lay(*font, text, rect, s);
    }
    // The character must be in the result, because the found iterator is dereferenced without a
    // check. If it occurs twice, the first in glyph order is returned.
    static const TextLayout::PlacedGlyph& Of(const TextLayout::Result& r, char32_t c) {
        return *std::find_if(r.glyphs.begin(), r.glyphs.end(),
                             [c](const auto& g) { return g.character == c; });
    }

    static std::shared_ptr<Font> font;
    static std::unique_ptr<Engine::FontFallback> fallback;
};
std::shared_ptr<Font> TextShapingTest::font;
std::unique_ptr<Engine::FontFallback> TextShapingTest::fallback;

TEST_F(TextShapingTest, ArabicLettersJoinAndRunRightToLeft) {
    const std::u32string word = U"\u0633\u0644\u0627\u0645";  // salaam: sin, lam, alef, mim
    const TextLayout::Result r = Lay(word);
    ASSERT_FALSE(r.glyphs.empty());
    int joined = 0;
    for (const auto& g : r.glyphs) {
        EXPECT_EQ(g.font, font.get());  // the default face has Arabic
        // GlyphIndex gives the plain glyph of a character, so a different index means that shaping
        // chose a contextual form.
        if (g.glyph != font->GlyphIndex(g.character)) ++joined;
    }
    EXPECT_GE(joined, 2) << "initial, medial and final forms differ from the isolated letters";
    // The first letter is drawn rightmost, the last leftmost.
    EXPECT_GT(Of(r, U'\u0633').pen.x, Of(r, U'\u0644').pen.x);
    // Lam and alef commonly merge into one ligature, so a lookup of alef might find no glyph of
    // its own.
    EXPECT_GT(Of(r, U'\u0644').pen.x, Of(r, U'\u0645').pen.x);
    // Glyphs are listed from left to right as drawn, so the front one sits at the line's start
    // although it is read last.
    EXPECT_FLOAT_EQ(r.glyphs.front().pen.x, 0);
}

TEST_F(TextShapingTest, NumbersInsideRightToLeftTextStayLeftToRight) {
    // "shalom 123" in Hebrew: the number sits left of the word, its digits in reading order.
    const TextLayout::Result hebrew = Lay(U"\u05E9\u05DC\u05D5\u05DD 123");
    EXPECT_LT(Of(hebrew, U'1').pen.x, Of(hebrew, U'2').pen.x);
    EXPECT_LT(Of(hebrew, U'2').pen.x, Of(hebrew, U'3').pen.x);
    EXPECT_LT(Of(hebrew, U'3').pen.x, Of(hebrew, U'\u05DD').pen.x);
    EXPECT_GT(Of(hebrew, U'\u05E9').pen.x, Of(hebrew, U'\u05DD').pen.x);

    // A Latin paragraph with an Arabic word keeps its own order around it.
    const TextLayout::Result mixed = Lay(U"A \u0633\u0644\u0627\u0645 B");
    EXPECT_LT(Of(mixed, U'A').pen.x, Of(mixed, U'\u0645').pen.x);
    EXPECT_LT(Of(mixed, U'\u0633').pen.x, Of(mixed, U'B').pen.x);
}

// A bold text keeps one weight across scripts: Cyrillic and Arabic from an installed bold face,
// Japanese, which only a regular face here has, from that face drawn thicker.
TEST_F(TextShapingTest, ABoldTextsFallbackFacesAreBoldToo) {
    const auto ink = [](const Engine::Font& face, char32_t c) {
        long sum = 0;
        for (uint8_t v : face.Render(c, 48, Engine::GlyphRenderMode::Coverage).pixels) sum += v;
        return sum;
    };
    for (const char32_t c : {U'\u0416', U'\u0645', U'\u30EC'}) {  // Ж, م, レ
        SCOPED_TRACE(uint32_t(c));
        const Engine::Font* regular = fallback->For(c, false);
        const Engine::Font* bold = fallback->For(c, true);
        ASSERT_TRUE(regular && bold);
        EXPECT_FALSE(regular->Bold());
        EXPECT_TRUE(bold->Bold());
        EXPECT_GT(ink(*bold, c), ink(*regular, c) * 1.15) << "visibly heavier";
    }
}

TEST_F(TextShapingTest, JapaneseTakesAFallbackFaceAndWrapsBetweenCharacters) {
    const std::u32string text = U"\u30EC\u30D9\u30EB\u3092\u30AF\u30EA\u30A2\u3057\u307E\u3057\u305F\u3002";
    const TextLayout::Result one = Lay(text);
    // Stops the test before glyphs[0] is read from an empty result.
    ASSERT_EQ(one.glyphs.size(), text.size());
    for (const auto& g : one.glyphs) {
        EXPECT_NE(g.font, font.get());
        EXPECT_NE(g.glyph, 0u) << "missing-glyph box for U+" << std::hex << uint32_t(g.character);
    }
    EXPECT_EQ(fallback->For(U'\u30EC'), one.glyphs[0].font);

    // Half the width: broken between characters, and the full stop does not start a line.
    const TextLayout::Result wrapped = Lay(text, {0, 0, one.size.x * 0.5f, 1000}, true);
    EXPECT_GE(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.size.x, one.size.x * 0.5f + 1e-3f);
    // Starts at 1 because each glyph is compared with the one before; a changed line number marks
    // the first glyph of a new line.
    for (size_t i = 1; i < wrapped.glyphs.size(); ++i) {
        if (wrapped.glyphs[i].line != wrapped.glyphs[i - 1].line) {
            EXPECT_NE(wrapped.glyphs[i].character, U'\u3002');
        }
    }
}

}  // namespace
