#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace Engine {
namespace {

struct Line {
    size_t begin;
    size_t end;  // exclusive; blanks at the end are kept but not measured
};

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

/// A tab's width, in spaces.
constexpr float kTabSpaces = 4;

class Measurer {
public:
    Measurer(const Font& font, const TextLayout::Settings& settings)
        : m_font(font), m_size(settings.fontSize), m_spacing(settings.characterSpacing) {}

    /// Pen advance for `c` after `previous` (0 at a line's start), in rectangle units.
    float Advance(char32_t previous, char32_t c) const {
        if (c == U'\t') return (m_font.Advance(U' ') * kTabSpaces + m_spacing) * m_size;
        if (IsControl(c)) return 0;
        const float kerning = previous && !IsControl(previous) ? m_font.Kerning(previous, c) : 0;
        return (m_font.Advance(c) + kerning + m_spacing) * m_size;
    }

    float Width(std::u32string_view text, Line line) const {
        while (line.end > line.begin && IsBlank(text[line.end - 1])) --line.end;
        float width = 0;
        for (size_t i = line.begin; i < line.end; ++i)
            width += Advance(i > line.begin ? text[i - 1] : 0, text[i]);
        return width;
    }

private:
    const Font& m_font;
    float m_size;
    float m_spacing;
};

std::vector<Line> BreakLines(std::u32string_view text, float width, const Measurer& measure,
                             bool wrap) {
    std::vector<Line> lines;
    const size_t none = std::u32string_view::npos;
    size_t i = 0, begin = 0, lastBlank = none;
    float x = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({begin, i});
            begin = ++i;
            x = 0;
            lastBlank = none;
            continue;
        }
        const float advance = measure.Advance(i > begin ? text[i - 1] : 0, c);
        if (wrap && width > 0 && !IsBlank(c) && i > begin && x + advance > width * 1.0001f) {
            if (lastBlank != none) {
                lines.push_back({begin, lastBlank});
                i = lastBlank + 1;
            } else {
                lines.push_back({begin, i});
            }
            while (i < text.size() && IsBlank(text[i])) ++i;  // a wrapped line starts at a word
            begin = i;
            x = 0;
            lastBlank = none;
            continue;
        }
        if (IsBlank(c)) lastBlank = i;
        x += advance;
        ++i;
    }
    lines.push_back({begin, text.size()});
    return lines;
}

}  // namespace

TextLayout::Result TextLayout::Lay(const Font& font, std::u32string_view text, const Rect& rect,
                                   const Settings& settings) {
    const Measurer measure(font, settings);
    const std::vector<Line> lines = BreakLines(text, rect.width, measure, settings.wrap);
    const float size = settings.fontSize;
    const float ascender = font.Ascender() * size;
    const float lineAdvance = (font.LineHeight() + settings.lineSpacing) * size;

    Result result;
    result.lineCount = int(lines.size());
    std::vector<float> widths;
    widths.reserve(lines.size());
    for (const Line& line : lines) {
        widths.push_back(measure.Width(text, line));
        result.size.x = std::max(result.size.x, widths.back());
    }
    result.size.y =
        (font.Ascender() - font.Descender()) * size + float(lines.size() - 1) * lineAdvance;

    const Vector2 align = AlignmentFractions(settings.alignment);
    const float blockTop = rect.YMax() - (rect.height - result.size.y) * align.y;
    result.glyphs.reserve(text.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        Vector2 pen{rect.x + (rect.width - widths[k]) * align.x,
                    blockTop - ascender - float(k) * lineAdvance};
        for (size_t i = line.begin; i < line.end; ++i) {
            // Kerning moves the character it comes before; its own advance moves the next.
            if (i > line.begin && !IsControl(text[i - 1]) && !IsControl(text[i]))
                pen.x += font.Kerning(text[i - 1], text[i]) * size;
            if (!IsControl(text[i])) result.glyphs.push_back({text[i], pen, int(k)});
            pen.x += measure.Advance(0, text[i]);
        }
    }
    return result;
}

bool TextLayout::Fits(const Result& result, Vector2 size) {
    constexpr float kSlack = 1e-3f;
    return result.size.x <= size.x + kSlack && result.size.y <= size.y + kSlack;
}

float TextLayout::FitFontSize(const Font& font, std::u32string_view text, const Rect& rect,
                              Settings settings, float minSize, float maxSize) {
    maxSize = std::max(minSize, maxSize);
    auto fitsAt = [&](float size) {
        settings.fontSize = size;
        return Fits(Lay(font, text, rect, settings), rect.Size());
    };
    if (fitsAt(maxSize)) return maxSize;
    if (!fitsAt(minSize)) return minSize;
    float low = minSize, high = maxSize;  // fits at low, not at high
    while (high - low > 0.01f) {
        const float middle = (low + high) * 0.5f;
        (fitsAt(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace Engine
