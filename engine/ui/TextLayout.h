#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/ui/Alignment.h"

namespace Engine {

class Font;

/// Places the characters of a text in a rectangle: lines broken at line feeds and, when
/// wrapping, at the last space that keeps a line inside the width (or inside a word too long
/// for any line), each line aligned on its own, the block of lines aligned as a whole. Text
/// that does not fit overflows the rectangle; nothing is cut.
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
    };

    /// A character and the pen position it is drawn at: on its line's baseline, in the units
    /// and space of the rectangle, y up.
    struct PlacedGlyph {
        char32_t character;
        Vector2 pen;
        int line;
    };

    struct Result {
        /// Every character but line feeds and other control characters, in text order; blanks
        /// included. A tab advances as far as four spaces.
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
