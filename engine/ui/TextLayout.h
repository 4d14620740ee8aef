#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Alignment.h"

namespace Engine {

class Font;
class FontFallback;

/// Places the glyphs of a text in a rectangle. Each paragraph (lines broken at line feeds) is
/// shaped by HarfBuzz, so scripts that join (Arabic) take their joined forms and marks sit on
/// their letters, and ordered by the Unicode bidirectional algorithm (FriBidi): right-to-left
/// scripts run right to left with numbers and Latin words inside them left to right. A
/// character the font lacks is drawn from a fallback font. When wrapping, a line breaks at the
/// last space that keeps it inside the width, between two CJK characters (not before closing
/// or after opening punctuation), or inside a word too long for any line. Each line is aligned
/// on its own, the block of lines as a whole. Text that does not fit overflows the rectangle;
/// nothing is cut.
class TextLayout {
public:
    struct Settings {
        /// Size of an em, in the units of the rectangle (canvas units).
        float fontSize = 36;
        Alignment alignment = Alignment::UpperLeft;
        /// Break lines that are wider than the rectangle.
        bool wrap = true;
        /// Extra distance between baselines, ems.
        float lineSpacing = 0;
        /// Extra distance after every character, ems.
        float characterSpacing = 0;
        /// Finds fonts for the characters `font` lacks; null: the font's missing-glyph box.
        /// Not owned.
        FontFallback* fallback = nullptr;
    };

    /// A glyph and the pen position it is drawn at: on its line's baseline, in the units and
    /// space of the rectangle, y up.
    struct PlacedGlyph {
        /// The first character of the glyph's cluster (the characters it stands for).
        char32_t character;
        /// The face the glyph belongs to (the text's font or a fallback, alive while the
        /// engine is) and its index there.
        const Font* font;
        uint32_t glyph;
        Vector2 pen;
        int line;
    };

    struct Result {
        /// Every glyph but those of line feeds and other control characters, line by line
        /// from the left (visual order); blanks included. A tab advances as far as four spaces.
        std::vector<PlacedGlyph> glyphs;
        int lineCount = 0;
        /// Width of the widest line (trailing blanks left out) and height of the block, from
        /// the first line's ascender to the last line's descender.
        Vector2 size{0, 0};
    };

    static Result Lay(const Font& font, std::u32string_view text, const Rect& rect,
                      const Settings& settings);

    /// The largest size from `minSize` to `maxSize` at which the text fits inside the
    /// rectangle (to 1/100 of a unit); `minSize` when none does.
    static float FitFontSize(const Font& font, std::u32string_view text, const Rect& rect,
                             Settings settings, float minSize, float maxSize);

    /// Whether a laid-out text stays inside a rectangle of that size.
    static bool Fits(const Result& result, Vector2 size);
};

}  // namespace Engine
