#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/FontLocator.h"

struct hb_font_t;

namespace Engine {

/// How a glyph is turned into pixels.
enum class GlyphRenderMode {
    Coverage,  // anti-aliased coverage, 0 outside and 255 inside
    Sdf,       // signed distance: 128 on the outline, above inside, `spread` pixels to 0 or 255
};

/// One rendered glyph: 8-bit pixels, rows from the top down, placed relative to the pen on the
/// baseline (`left` pixels to the right of it, `top` pixels above it). Empty for blanks.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

/// A scalable font face read by FreeType. Metrics are in ems (multiples of the font size, y
/// up), so layout scales them freely; glyph pictures are rendered at a size in pixels.
/// Shared (`std::shared_ptr`) by the texts and glyph caches that use it; main thread only.
class Font : public Object {
public:
    /// Reads a font file (TrueType, OpenType); throws `FontError` when it cannot.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    /// The installed font of that family, found through fontconfig (see `FontLocator::Find`).
    static std::shared_ptr<Font> System(std::string_view family = FontLocator::kDefaultFamily);
    ~Font() override;

    /// The family name the file gives ("DejaVu Sans").
    const std::string& Name() const override { return m_name; }
    const std::filesystem::path& Path() const { return m_path; }

    /// Height of the tallest letters above the baseline, ems.
    float Ascender() const { return m_ascender; }
    /// Depth below the baseline, ems; negative.
    float Descender() const { return m_descender; }
    /// Distance from one baseline to the next, ems.
    float LineHeight() const { return m_lineHeight; }

    /// A bold face (weight 600 or more), or one drawn bold by thickening its strokes.
    bool Bold() const { return m_bold || m_syntheticBold; }
    /// Draws the face's strokes thicker, for a bold text whose characters only a regular face
    /// has. Layout is unchanged; set before the first glyph is rendered.
    void SetSyntheticBold(bool bold) { m_syntheticBold = bold; }

    /// Whether the face has a picture of its own for `c` (else the missing-glyph box shows).
    bool HasGlyph(char32_t c) const;
    /// The face's glyph for `c`; 0, the missing-glyph box, when it has none.
    uint32_t GlyphIndex(char32_t c) const;
    /// Pen advance after `c`, ems.
    float Advance(char32_t c) const;
    /// Adjustment of the pen between the pair, ems (usually negative or 0).
    float Kerning(char32_t left, char32_t right) const;

    /// `c` drawn at `pixelSize` pixels per em. For `Sdf`, the picture grows by `spread` pixels
    /// on every side, the reach of the distance field.
    GlyphBitmap Render(char32_t c, int pixelSize, GlyphRenderMode mode, int spread = 8) const;
    /// The same for a glyph of the face, as shaping chose it.
    GlyphBitmap RenderGlyph(uint32_t glyph, int pixelSize, GlyphRenderMode mode,
                            int spread = 8) const;

    /// The face for HarfBuzz, scaled so that positions come in font units (`UnitsPerEm()` to
    /// the em). Owned by the font.
    hb_font_t* Shaping() const;
    float UnitsPerEm() const { return m_unitsPerEm; }

private:
    /// Distance fields are measured on coverage this many times finer than their pixels.
    static constexpr int kSdfOversampling = 4;
    static constexpr int kSyntheticBoldDivisor = 20;

    GlyphBitmap RenderCoverage(uint32_t glyph, int pixelSize, bool hinted) const;

    struct FreeType;
    Font(std::unique_ptr<FreeType> freeType, std::filesystem::path path);

    std::unique_ptr<FreeType> m_ft;
    std::filesystem::path m_path;
    std::string m_name;
    float m_ascender = 0;
    float m_descender = 0;
    float m_lineHeight = 0;
    float m_unitsPerEm = 1;
    bool m_hasKerning = false;
    bool m_bold = false;
    bool m_syntheticBold = false;
    mutable std::unordered_map<char32_t, float> m_advances;  // layout asks every frame
};

}  // namespace Engine
