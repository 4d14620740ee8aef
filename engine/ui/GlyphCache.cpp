#include "engine/ui/GlyphCache.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

std::string AtlasName(const Font& font, GlyphRenderMode mode, int pixelSize) {
    return font.Name() + (mode == GlyphRenderMode::Sdf ? " SDF " : " ") + std::to_string(pixelSize);
}

}  // namespace

GlyphCache::GlyphCache(std::shared_ptr<Font> font, GlyphRenderMode mode, int pixelSize, int spread)
    : m_font(std::move(font)),
      m_mode(mode),
      m_pixelSize(pixelSize),
      m_spread(mode == GlyphRenderMode::Sdf ? spread : 0),
      m_atlas(AtlasName(*m_font, mode, pixelSize),
              mode == GlyphRenderMode::Sdf ? TextureFormat::R8 : TextureFormat::RGBA8) {}

Glyph GlyphCache::Get(char32_t c) {
    auto it = m_boxes.find(c);
    if (it == m_boxes.end()) {
        const GlyphBitmap bitmap = m_font->Render(c, m_pixelSize, m_mode, m_spread);
        Rect box{float(bitmap.left), float(bitmap.top - bitmap.height), float(bitmap.width),
                 float(bitmap.height)};
        if (bitmap.width > 0 &&
            !m_atlas.Add(uint32_t(c), bitmap.width, bitmap.height, bitmap.pixels)) {
            if (!m_reportedFull)
                Log::Warning("glyph atlas '" + m_atlas.GetTexture()->Name() +
                             "' is full; further glyphs are left out");
            m_reportedFull = true;
        }
        it = m_boxes.emplace(c, box).first;
    }
    const Rect* place = m_atlas.Find(uint32_t(c));
    if (!place) return {it->second, {}, false};
    return {it->second, m_atlas.UvRect(*place), true};
}

}  // namespace Engine
