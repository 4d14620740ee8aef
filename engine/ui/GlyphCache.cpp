/*
 * Renders a glyph on its first request, packs it into the atlas, and answers with its box around
 * the pen and its texture coordinates. Box and place share one key; a glyph with a box but no
 * place is blank or found no room, and comes back invisible.
 */
#include "engine/ui/GlyphCache.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::string AtlasName(const Font& font, GlyphRenderMode mode, int pixelSize) {
    return font.Name() + (mode == GlyphRenderMode::Sdf ? " SDF " : " ") + std::to_string(pixelSize);
}

}  // namespace

// `font` must not be null: the atlas name is read from it during construction.
GlyphCache::GlyphCache(std::shared_ptr<Font> font, GlyphRenderMode mode, int pixelSize, int spread)
    : m_font(std::move(font)),
      m_mode(mode),
      m_pixelSize(pixelSize),
      m_spread(mode == GlyphRenderMode::Sdf ? spread : 0),
      m_atlas(AtlasName(*m_font, mode, pixelSize),
              mode == GlyphRenderMode::Sdf ? TextureFormat::R8 : TextureFormat::RGBA8) {}

uint64_t GlyphCache::FaceSlot(const Font& face) {
    // Faces are numbered from 0 in order of first use; a known face keeps its number.
    return m_faceSlots.emplace(face.Id(), uint32_t(m_faceSlots.size())).first->second;
}

Glyph GlyphCache::Get(const Font& face, uint32_t glyph) {
    // Slot 1 with glyph 36 gives 4294967332, so equal glyph indices of different faces stay apart.
    const uint64_t key = FaceSlot(face) << 32 | glyph;
    auto it = m_boxes.find(key);
    if (it == m_boxes.end()) {
        const GlyphBitmap bitmap = face.RenderGlyph(glyph, m_pixelSize, m_mode, m_spread);
        // `top` is measured up from the baseline: top 9 with height 12 puts the bottom at -3.
        Rect box{float(bitmap.left), float(bitmap.top - bitmap.height), float(bitmap.width),
                 float(bitmap.height)};
        if (bitmap.width > 0 && !m_atlas.Add(key, bitmap.width, bitmap.height, bitmap.pixels)) {
            if (!m_reportedFull)
                Log::Warning("glyph atlas '" + m_atlas.GetTexture()->Name() +
                             "' is full; further glyphs are left out");
            m_reportedFull = true;
        }
        // Stored even when the atlas refused the picture, so the glyph is not rendered again.
        it = m_boxes.emplace(key, box).first;
    }
    // Looked up on every call, because growth moves places and changes the coordinates.
    const Rect* place = m_atlas.Find(key);
    if (!place) return {it->second, {}, false};
    return {it->second, m_atlas.UvRect(*place), true};
}

}  // namespace Engine
