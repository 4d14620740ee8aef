/*
 * Turns UTF-32 text and a rectangle into positioned glyphs, using FriBidi for text direction and
 * HarfBuzz for shaping. `Lay` cuts the text at line feeds and prepares each paragraph, giving its
 * characters a font, script, level and advance. Line breaking works on those advances alone; each
 * chosen line is then shaped again by itself, put in visual order and placed by a pen moving from
 * left to right. The advance rules for tabs and character spacing appear in measuring, shaping and
 * placing, and have to agree. `FitFontSize` repeats the whole layout at trial sizes.
 */
#include "engine/ui/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <memory>

#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"

namespace Engine {
namespace {

// A no-break space is not in this set, so it offers no line break and counts towards a line's
// width.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
// Carriage returns are among these and `Prepare` drops them, so text with "\r\n" line ends lays
// out like text with "\n".
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

/// A tab's width, in spaces.
constexpr float kTabSpaces = 4;

// Ideographs, kana and full-width forms: lines may break between any two of them.
bool IsCjk(char32_t c) {
    // Hangul syllables (from 0xAC00) lie outside these ranges, so Korean text breaks at its
    // blanks.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
// Closing punctuation and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t c) {
    // The ASCII marks matter where they follow an ideograph: without them a comma after one could
    // start a line.
    static constexpr std::u32string_view kSet =
        U"、。，．：；？！）」』】〕〉》ー・ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…％"
        U"！？，．：；）,.!?:;)]}%";
    return kSet.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"「『（【〔〈《([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// Joiners, variation selectors and combining marks have to share the font of the character before
// them. A font change ends a run, and HarfBuzz could then not combine the mark with its base.
bool FollowsPrevious(char32_t c) {
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return false;
    }
}

struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

/// One paragraph of text (no line feeds, no other control characters but tabs) with what
/// shaping needs per character.
struct Paragraph {
    std::u32string text;  // tabs stand as spaces, so fonts need no glyph for them
    std::vector<bool> tab;
    std::vector<const Font*> font;
    std::vector<FriBidiLevel> level;
    std::vector<hb_script_t> script;
    // 0 for a left-to-right paragraph, 1 for a right-to-left one.
    FriBidiLevel baseLevel = 0;
    // Later characters of a cluster hold 0, so a sum over whole clusters is right. An "fi"
    // ligature has its full width on the "f".
    std::vector<float> advance;     // ems, the cluster's whole advance on its first character
    std::vector<bool> clusterStart;
};

/// A stretch of one font, level and script, shaped: glyphs in visual order.
struct Run {
    // Indices into the paragraph's text, not into the line.
    size_t begin, end;
    FriBidiLevel level;
    std::vector<hb_glyph_info_t> infos;
    std::vector<hb_glyph_position_t> positions;
    float width = 0;  // rectangle units
};

// Prepares paragraphs once per layout, then shapes the lines cut from them. The font and settings
// are kept by reference and must outlive it.
class Shaper {
public:
    Shaper(const Font& font, const TextLayout::Settings& settings)
        : m_font(font), m_settings(settings), m_buffer(hb_buffer_create()) {}

    // Indices used from here on refer to the filtered text, not to the caller's string. Fonts,
    // scripts and levels must all be set before `Measure`, which splits the text into runs by
    // them.
    Paragraph Prepare(std::u32string_view text) {
        Paragraph p;
        for (char32_t c : text) {
            if (IsControl(c) && c != U'\t') continue;
            p.tab.push_back(c == U'\t');
            p.text.push_back(c == U'\t' ? U' ' : c);
        }
        const size_t n = p.text.size();
        p.font.resize(n);
        // Goes forward because `FontFor` reads the font already chosen for the character before.
        for (size_t i = 0; i < n; ++i) p.font[i] = FontFor(p, i);
        p.script.resize(n);
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        hb_script_t last = HB_SCRIPT_COMMON;
        for (size_t i = 0; i < n; ++i) {
            const hb_script_t s = hb_unicode_script(unicode, p.text[i]);
            const bool neutral =
                s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
            // Spaces, digits and punctuation join the script before them, so they do not split a
            // run. In "(ab) я" the bracket first gets the common script and is set to Latin at
            // "a"; the closing bracket and the space stay Latin, and "я" starts Cyrillic.
            p.script[i] = neutral ? last : s;
            if (!neutral) {
                // Neutral characters before the first strong one take its script.
                if (last == HB_SCRIPT_COMMON)
                    for (size_t k = 0; k < i; ++k) p.script[k] = s;
                last = s;
            }
        }
        Levels(p);
        Measure(p);
        return p;
    }

    /// The runs of `[begin, end)` of the paragraph in visual order, shaped on that stretch
    /// alone (a line joins nothing across its break). Blanks at the end take the paragraph's
    /// level, as the bidirectional algorithm wants.
    std::vector<Run> ShapeLine(const Paragraph& p, size_t begin, size_t end, float size) {
        size_t visibleEnd = end;
        while (visibleEnd > begin && IsBlank(p.text[visibleEnd - 1])) --visibleEnd;
        std::vector<Run> runs;
        for (size_t i = begin; i < end;) {
            const FriBidiLevel level = i >= visibleEnd ? p.baseLevel : p.level[i];
            size_t j = i + 1;
            // A run also ends where the trailing blanks begin, even if nothing else changes there.
            // `Lay` counts a run either as visible width or as trailing width, so none may hold
            // both.
            while (j < end && (j >= visibleEnd ? p.baseLevel : p.level[j]) == level &&
                   p.font[j] == p.font[i] && p.script[j] == p.script[i] &&
                   (j < visibleEnd) == (i < visibleEnd))
                ++j;
            runs.push_back(Shape(p, begin, end, i, j, level, size));
            i = j;
        }
        Reorder(runs);
        return runs;
    }

private:
    // A blank stays in the previous character's font if that font has it, which keeps fallback
    // text in one run. If neither the main font nor a fallback has the character, the main font is
    // used and draws its missing-glyph shape.
    const Font* FontFor(const Paragraph& p, size_t i) const {
        const char32_t c = p.text[i];
        if (i > 0 && (FollowsPrevious(c) || (IsBlank(c) && p.font[i - 1]->HasGlyph(c))))
            return p.font[i - 1];
        if (m_font.HasGlyph(c) || !m_settings.fallback) return &m_font;
        const Font* fallback = m_settings.fallback->For(c, m_font.Bold());
        return fallback ? fallback : &m_font;
    }

    static void Levels(Paragraph& p) {
        const auto n = FriBidiStrIndex(p.text.size());
        p.level.assign(p.text.size(), 0);
        if (n == 0) return;
        std::vector<FriBidiCharType> types(p.text.size());
        std::vector<FriBidiBracketType> brackets(p.text.size());
        const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
        fribidi_get_bidi_types(chars, n, types.data());
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        // Neutral on input lets FriBidi take the direction from the first strong character; it
        // writes the direction it settled on back here.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                p.level.data()) == 0) {
            p.level.assign(p.text.size(), 0);  // out of memory: left to right
            return;
        }
        p.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    }

    // The advance of every character when the paragraph is shaped whole, for line breaking.
    void Measure(Paragraph& p) {
        // Shaping at size 1 gives advances in ems, which line breaking multiplies by the font
        // size. Character spacing is left out here and added by the code that sums the advances.
        const size_t n = p.text.size();
        p.advance.assign(n, 0);
        p.clusterStart.assign(n, false);
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && p.level[j] == p.level[i] && p.font[j] == p.font[i] &&
                   p.script[j] == p.script[i])
                ++j;
            const Run run = Shape(p, 0, n, i, j, p.level[i], 1);
            for (size_t g = 0; g < run.infos.size(); ++g) {
                const size_t at = run.infos[g].cluster;
                p.clusterStart[at] = true;
                const float advance = float(run.positions[g].x_advance) / p.font[at]->UnitsPerEm();
                // Adds rather than assigns, because one cluster may produce several glyphs.
                p.advance[at] += p.tab[at] ? advance * kTabSpaces : advance;
            }
            i = j;
        }
    }

    // Pen advance after glyph `g` of the run, rectangle units at `size`.
    float GlyphAdvance(const Paragraph& p, const Run& run, size_t g, float size) const {
        const size_t at = run.infos[g].cluster;
        const float units = p.font[at]->UnitsPerEm();
        float advance = float(run.positions[g].x_advance) / units;
        if (p.tab[at]) advance *= kTabSpaces;
        // Spacing is added once per cluster, not once per glyph. An advance of 600 units at 1000
        // per em with spacing 0.1 at size 20 gives (0.6 + 0.1) * 20 = 14.
        const bool first = g == 0 || run.infos[g - 1].cluster != run.infos[g].cluster;
        return (advance + (first ? m_settings.characterSpacing : 0)) * size;
    }

    // Shapes `[i, j)` with `[begin, end)` as context; clusters are paragraph indices.
    Run Shape(const Paragraph& p, size_t begin, size_t end, size_t i, size_t j,
              FriBidiLevel level, float size) {
        hb_buffer_t* buffer = m_buffer.get();
        // The one buffer serves every run; glyphs of the previous run would otherwise remain in
        // it.
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(p.text.data()) + begin,
                            int(end - begin), unsigned(i - begin), int(j - i));
        // For right-to-left runs HarfBuzz also returns glyphs from left to right, so the pen in
        // `Lay` never has to move backwards by direction.
        hb_buffer_set_direction(buffer, (level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, p.script[i]);
        hb_buffer_set_language(buffer, hb_language_get_default());
        hb_shape(p.font[i]->Shaping(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Copied because the arrays belong to the buffer and the next call overwrites them.
        Run run{i, j, level, {infos, infos + count}, {positions, positions + count}};
        // HarfBuzz counts clusters from the start of the text it was given, here `begin`: with
        // `begin` 10, character 13 comes back as 3. This must come before the widths are summed,
        // since `GlyphAdvance` looks up fonts and tabs by paragraph index.
        for (hb_glyph_info_t& info : run.infos) info.cluster += unsigned(begin);
        for (size_t g = 0; g < count; ++g) run.width += GlyphAdvance(p, run, g, size);
        return run;
    }

    // Rule L2: from the highest level down to the lowest odd one, reverse every sequence of
    // runs at that level or above.
    static void Reorder(std::vector<Run>& runs) {
        if (runs.empty()) return;
        FriBidiLevel highest = 0, lowestOdd = 255;
        for (const Run& run : runs) {
            highest = std::max(highest, run.level);
            if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
        }
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t i = 0; i < runs.size();) {
                if (runs[i].level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && runs[j].level >= level) ++j;
                // Only whole runs move, as their glyphs are already in visual order. Levels 0, 1,
                // 2, 0 become 0, 2, 1, 0: the pass at 2 finds a single run, and the pass at 1
                // swaps the middle two.
                std::reverse(runs.begin() + ptrdiff_t(i), runs.begin() + ptrdiff_t(j));
                i = j;
            }
        }
    }

    const Font& m_font;
    const TextLayout::Settings& m_settings;
    std::unique_ptr<hb_buffer_t, BufferDeleter> m_buffer;
};

struct Line {
    // Blanks at a wrap belong to no line, so the next line's `begin` can lie beyond this line's
    // `end`.
    size_t begin;
    size_t end;  // exclusive; blanks at the end are kept but not measured
};

// Whether a line may start at `i`, which must be at least 1. A cluster is never split. "字a" may
// break in the middle, "ab" and "字。" may not.
bool MayBreakBetween(const Paragraph& p, size_t i) {
    const char32_t before = p.text[i - 1], after = p.text[i];
    if (!p.clusterStart[i]) return false;
    if (IsBlank(before)) return true;
    return (IsCjk(before) || IsCjk(after)) && !NoBreakBefore(after) && !NoBreakAfter(before) &&
           !IsBlank(after);
}

float Advance(const Paragraph& p, size_t from, size_t to, float size, float spacing) {
    float x = 0;
    for (size_t i = from; i < to; ++i)
        x += (p.advance[i] + (p.clusterStart[i] ? spacing : 0)) * size;
    return x;
}

// A last line of one word reads as left over: the word before it goes down too, when the two
// fit the width together and the line above keeps a word of its own.
void KeepLastWordCompany(const Paragraph& p, std::vector<Line>& lines, float width, float size,
                         float spacing) {
    if (lines.size() < 2) return;
    Line& above = lines[lines.size() - 2];
    Line& last = lines.back();
    for (size_t i = last.begin + 1; i < last.end; ++i)
        if (MayBreakBetween(p, i) && !IsBlank(p.text[i])) return;  // more than one word
    // 0 can mean "none found", because the search below stops before the start of the line above.
    size_t at = 0;
    for (size_t i = above.end; i > above.begin + 1; --i)
        if (MayBreakBetween(p, i - 1) && !IsBlank(p.text[i - 1])) {
            at = i - 1;
            break;
        }
    if (at == 0) return;
    // The sum includes the blanks dropped at the old break, since they return to the middle of the
    // joined line. "the quick brown" / "fox" becomes "the quick" / "brown fox" only if "brown fox"
    // fits.
    if (Advance(p, at, last.end, size, spacing) > width * 1.0001f) return;
    size_t end = at;
    while (end > above.begin && IsBlank(p.text[end - 1])) --end;
    // Nothing but blanks would remain above, so both lines stay as they were.
    if (end == above.begin) return;
    above.end = end;
    last.begin = at;
}

// Fills each line greedily. With characters 10 wide and a width of 55, "aaa bbb" reaches 60 at the
// second "b", goes back to the break before the first "b", and gives "aaa" and "bbb".
std::vector<Line> BreakLines(const Paragraph& p, float width, float size, float spacing,
                             bool wrap) {
    std::vector<Line> lines;
    const size_t n = p.text.size(), none = std::u32string_view::npos;
    size_t i = 0, begin = 0, lastBreak = none;
    float x = 0;
    while (i < n) {
        const char32_t c = p.text[i];
        const float advance = (p.advance[i] + (p.clusterStart[i] ? spacing : 0)) * size;
        // Recorded before the overflow test, so a break directly before the character that does
        // not fit can be used.
        if (i > begin && MayBreakBetween(p, i)) lastBreak = i;
        // Blanks may run past the edge without wrapping. Requiring `i > begin` leaves at least one
        // character on each line, so the loop moves on even when the width is less than one
        // character. The factor absorbs rounding.
        if (wrap && width > 0 && !IsBlank(c) && i > begin && p.clusterStart[i] &&
            x + advance > width * 1.0001f) {
            // A word wider than the line has no break to go back to and is cut at the current
            // character.
            const size_t at = lastBreak != none ? lastBreak : i;
            size_t end = at;  // the blanks a line breaks at belong to neither line
            while (end > begin && IsBlank(p.text[end - 1])) --end;
            lines.push_back({begin, end});
            // Characters after the break are visited again, to be measured on the new line.
            i = at;
            while (i < n && IsBlank(p.text[i])) ++i;  // a wrapped line starts at a word
            begin = i;
            x = 0;
            lastBreak = none;
            continue;
        }
        x += advance;
        ++i;
    }
    // Also runs for an empty paragraph, so a blank line in the text keeps its height.
    lines.push_back({begin, n});
    if (wrap && width > 0) KeepLastWordCompany(p, lines, width, size, spacing);
    return lines;
}

}  // namespace

TextLayout::Result TextLayout::Lay(const Font& font, std::u32string_view text, const Rect& rect,
                                   const Settings& settings) {
    Shaper shaper(font, settings);
    const float size = settings.fontSize;
    struct LaidLine {
        std::vector<Run> runs;
        const Paragraph* paragraph;
        float width = 0;     // without the blanks at its end
        float trailing = 0;  // the blanks at its end
    };
    // Filled completely before any line is laid: lines keep pointers to these elements, and
    // growing the vector could move them.
    std::vector<Paragraph> paragraphs;
    for (size_t begin = 0;;) {
        const size_t end = std::min(text.find(U'\n', begin), text.size());
        paragraphs.push_back(shaper.Prepare(text.substr(begin, end - begin)));
        // A line feed at the end still adds an empty last paragraph, and empty text yields one
        // paragraph.
        if (end == text.size()) break;
        begin = end + 1;
    }
    std::vector<LaidLine> lines;
    Result result;
    for (const Paragraph& p : paragraphs)
        for (const Line& line :
             BreakLines(p, rect.width, size, settings.characterSpacing, settings.wrap)) {
            LaidLine laid{shaper.ShapeLine(p, line.begin, line.end, size), &p};
            size_t visibleEnd = line.end;
            while (visibleEnd > line.begin && IsBlank(p.text[visibleEnd - 1])) --visibleEnd;
            for (const Run& run : laid.runs)
                (run.begin >= visibleEnd ? laid.trailing : laid.width) += run.width;
            result.size.x = std::max(result.size.x, laid.width);
            lines.push_back(std::move(laid));
        }

    const float ascender = font.Ascender() * size;
    // Line distances come from the main font, even for lines that hold fallback glyphs.
    const float lineAdvance = (font.LineHeight() + settings.lineSpacing) * size;
    result.lineCount = int(lines.size());
    // With ascender 0.8, descender -0.2, a line advance of 24 and size 20, three lines take 20 + 2
    // * 24 = 68.
    result.size.y =
        (font.Ascender() - font.Descender()) * size + float(lines.size() - 1) * lineAdvance;
    const Vector2 align = AlignmentFractions(settings.alignment);
    // A fraction of 0 puts the block at the top and 1 at the bottom. A block 68 high centred in a
    // rectangle from 0 to 100 has its top at 84; one taller than the rectangle spills over both
    // edges equally.
    const float blockTop = rect.YMax() - (rect.height - result.size.y) * align.y;
    result.glyphs.reserve(text.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        const LaidLine& line = lines[k];
        const Paragraph& p = *line.paragraph;
        // Blanks at the end of a right-to-left line lie to its left, outside its width.
        Vector2 pen{rect.x + (rect.width - line.width) * align.x -
                        ((p.baseLevel & 1) ? line.trailing : 0),
                    blockTop - ascender - float(k) * lineAdvance};
        for (const Run& run : line.runs) {
            for (size_t g = 0; g < run.infos.size(); ++g) {
                const hb_glyph_info_t& info = run.infos[g];
                const hb_glyph_position_t& position = run.positions[g];
                const Font* face = p.font[info.cluster];
                // Fallback fonts may have another number of units per em, so the scale is taken
                // per glyph.
                const float scale = size / face->UnitsPerEm();
                // A tab moves the pen but leaves no glyph.
                if (!p.tab[info.cluster])
                    result.glyphs.push_back(
                        {p.text[info.cluster], face, info.codepoint,
                         {pen.x + float(position.x_offset) * scale,
                          pen.y + float(position.y_offset) * scale},
                         int(k)});
                // The same advance as `GlyphAdvance` computes. Change both together, or the pen
                // drifts from the line width used for alignment.
                const bool first = g == 0 || run.infos[g - 1].cluster != info.cluster;
                float advance = float(position.x_advance) * scale;
                if (p.tab[info.cluster]) advance *= kTabSpaces;
                pen.x += advance + (first ? settings.characterSpacing * size : 0);
            }
        }
    }
    return result;
}

bool TextLayout::Fits(const Result& result, Vector2 size) {
    constexpr float kSlack = 1e-3f;
    return result.size.x <= size.x + kSlack && result.size.y <= size.y + kSlack;
}

// Takes the settings by value because each trial overwrites their font size.
float TextLayout::FitFontSize(const Font& font, std::u32string_view text, const Rect& rect,
                              Settings settings, float minSize, float maxSize) {
    // A maximum below the minimum is raised to it, so the minimum wins.
    maxSize = std::max(minSize, maxSize);
    auto fitsAt = [&](float size) {
        settings.fontSize = size;
        return Fits(Lay(font, text, rect, settings), rect.Size());
    };
    if (fitsAt(maxSize)) return maxSize;
    // Text too large even at the minimum is returned at that size and overflows the rectangle.
    if (!fitsAt(minSize)) return minSize;
    float low = minSize, high = maxSize;  // fits at low, not at high
    // Each step is a full layout. From 18 to 72 the gap of 54 takes 13 halvings to fall to 0.01 or
    // less, after the two trials above.
    while (high - low > 0.01f) {
        const float middle = (low + high) * 0.5f;
        (fitsAt(middle) ? low : high) = middle;
    }
    // The low end has itself been tried and fits, unlike a midpoint of the final gap.
    return low;
}

}  // namespace Engine
