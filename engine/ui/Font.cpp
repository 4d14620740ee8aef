/*
 * Loads a scalable font through FreeType, keeps its metrics in ems and turns glyphs into 8-bit
 * pictures. Lookups, shaping and rendering all work on the one face that the font owns. A
 * character becomes a glyph index first, and both render calls end in the same coverage routine,
 * whose picture is returned as it is or handed on to become a distance field. The const methods
 * still change the face's glyph slot and pixel size, which they share.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <cstdlib>
#include <cstring>

#include "engine/ui/DistanceField.h"
#include "engine/ui/FontError.h"

namespace Engine {

/// The library and face; each font has its own library, so fonts never share FreeType state.
struct Font::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;  // size last set on the face
    hb_font_t* shaping = nullptr;

    ~FreeType() {
        // The HarfBuzz font holds a reference to the face, and the face belongs to the library, so
        // they go in this order. The null checks let a load that throws halfway release just what
        // it had made.
        if (shaping) hb_font_destroy(shaping);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    auto ft = std::make_unique<FreeType>();
    if (FT_Init_FreeType(&ft->library) != 0) throw FontError("FreeType cannot be initialised");
    if (const FT_Error error = FT_New_Face(ft->library, path.c_str(), 0, &ft->face); error != 0)
        throw FontError("font file '" + path.string() + "' cannot be read (FreeType error " +
                        std::to_string(error) + ")");
    if (!FT_IS_SCALABLE(ft->face))
        throw FontError("font file '" + path.string() + "' holds no scalable outlines");
    return std::shared_ptr<Font>(new Font(std::move(ft), path));
}

std::shared_ptr<Font> Font::System(std::string_view family) {
    return Load(FontLocator::Find(family));
}

Font::Font(std::unique_ptr<FreeType> freeType, std::filesystem::path path)
    : m_ft(std::move(freeType)), m_path(std::move(path)) {
    const FT_Face face = m_ft->face;
    m_name = face->family_name ? face->family_name : m_path.stem().string();
    // Load lets only scalable faces through, so this can divide: an ascender of 1900 in a
    // 2000-unit em becomes 0.95.
    m_unitsPerEm = float(face->units_per_EM);
    m_ascender = float(face->ascender) / m_unitsPerEm;
    m_descender = float(face->descender) / m_unitsPerEm;
    m_lineHeight = float(face->height) / m_unitsPerEm;
    m_hasKerning = FT_HAS_KERNING(face);
    // The OS/2 weight where the face gives one (600 is semibold), else its style flag.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF; its weight must not be read then.
    m_bold = os2 && os2->version != 0xFFFF ? os2->usWeightClass >= 600
                                           : (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

Font::~Font() = default;

bool Font::HasGlyph(char32_t c) const {
    return GlyphIndex(c) != 0;
}

uint32_t Font::GlyphIndex(char32_t c) const {
    return FT_Get_Char_Index(m_ft->face, c);
}

hb_font_t* Font::Shaping() const {
    if (!m_ft->shaping) {
        // HarfBuzz reads the tables through its own face on the FreeType one; with the OpenType
        // functions and a scale of one unit per font unit, no FreeType size is involved.
        hb_face_t* face = hb_ft_face_create_referenced(m_ft->face);
        m_ft->shaping = hb_font_create(face);
        // The shaping font keeps its own reference, so this drops only the local one.
        hb_face_destroy(face);
        hb_font_set_scale(m_ft->shaping, int(m_unitsPerEm), int(m_unitsPerEm));
    }
    return m_ft->shaping;
}

float Font::Advance(char32_t c) const {
    if (auto it = m_advances.find(c); it != m_advances.end()) return it->second;
    float advance = 0;
    // Unscaled loading gives font units whatever size the face is set to: 1024 in a 2048-unit em
    // is 0.5. A failed load leaves 0, which is cached as well.
    if (FT_Load_Char(m_ft->face, c, FT_LOAD_NO_SCALE) == 0)
        advance = float(m_ft->face->glyph->advance.x) / m_unitsPerEm;
    m_advances.emplace(c, advance);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!m_hasKerning) return 0;
    FT_Vector delta{0, 0};
    const FT_Face face = m_ft->face;
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    return float(delta.x) / m_unitsPerEm;
}

GlyphBitmap Font::Render(char32_t c, int pixelSize, GlyphRenderMode mode, int spread) const {
    return RenderGlyph(GlyphIndex(c), pixelSize, mode, spread);
}

GlyphBitmap Font::RenderGlyph(uint32_t glyph, int pixelSize, GlyphRenderMode mode,
                              int spread) const {
    // An Sdf glyph at 32 pixels is drawn at 128 and brought back down by the same factor of 4;
    // `spread` counts output pixels and plays no part in coverage mode.
    if (mode == GlyphRenderMode::Sdf)
        return DistanceField::FromCoverage(
            RenderCoverage(glyph, pixelSize * kSdfOversampling, false), kSdfOversampling, spread);
    return RenderCoverage(glyph, pixelSize, true);
}

GlyphBitmap Font::RenderCoverage(uint32_t glyph, int pixelSize, bool hinted) const {
    const FT_Face face = m_ft->face;
    // The face keeps its size between calls, so it is set only on a change. The new size is stored
    // only after success.
    if (pixelSize != m_ft->pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return {};
        m_ft->pixelSize = pixelSize;
    }
    // Light hinting keeps small glyphs sharp; distance fields want the true shapes.
    if (FT_Load_Glyph(face, glyph, hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0) return {};
    if (m_syntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Strokes thickened by a twentieth of the em, close to a bold face's (26.6 units).
        const FT_Pos strength = FT_Pos(pixelSize) * 64 / kSyntheticBoldDivisor;
        // This has to happen before rasterising. At 40 pixels the strength is 40 * 64 / 20 = 128,
        // which is 2 pixels.
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return {};
    GlyphBitmap out;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch stores the rows bottom-up.
        const int source = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        // FreeType may pad its rows beyond the width, while the output is packed, so each row is
        // copied by itself.
        std::memcpy(out.pixels.data() + size_t(row) * size_t(out.width),
                    bitmap.buffer + std::ptrdiff_t(source) * std::abs(bitmap.pitch),
                    size_t(out.width));
    }
    return out;
}

}  // namespace Engine
