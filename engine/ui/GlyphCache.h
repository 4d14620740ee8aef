#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace Engine {

/// A glyph ready to draw: where its picture sits around the pen and where it is in the atlas.
struct Glyph {
    /// Render pixels around the pen on the baseline, y up (`x` the left edge, `y` the bottom).
    Rect box;
    /// Texture coordinates in the atlas, v up.
    Rect uv;
    /// False for blanks and for glyphs the atlas had no room for.
    bool visible = false;
};

/// The glyphs of one font rendered one way at one size, each rendered and packed into the
/// atlas the first time a text asks for it. Glyphs are keyed by face and glyph index, as
/// shaping gives them, so the fallback faces that serve the font's texts share its atlas.
class GlyphCache {
public:
    /// `pixelSize` pixels per em; `spread` pixels of distance around SDF glyphs.
    GlyphCache(std::shared_ptr<Font> font, GlyphRenderMode mode, int pixelSize, int spread = 8);

    /// Glyph `glyph` of `face` (the cache's font or a fallback that lives as long as the
    /// cache) as it draws; renders it first if it is new.
    Glyph Get(const Font& face, uint32_t glyph);
    /// The cache's font's glyph for `c`, unshaped.
    Glyph Get(char32_t c) { return Get(*m_font, m_font->GlyphIndex(c)); }

    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    GlyphRenderMode Mode() const { return m_mode; }
    int PixelSize() const { return m_pixelSize; }
    int Spread() const { return m_spread; }
    GlyphAtlas& Atlas() { return m_atlas; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_atlas.GetTexture(); }

private:
    std::shared_ptr<Font> m_font;
    GlyphRenderMode m_mode;
    int m_pixelSize;
    int m_spread;
    GlyphAtlas m_atlas;
    /// The high half of a glyph's key: the face's number in this cache.
    uint64_t FaceSlot(const Font& face);

    std::unordered_map<ObjectId, uint32_t, ObjectIdHash> m_faceSlots;
    std::unordered_map<uint64_t, Rect> m_boxes;  // every glyph asked for; empty box: a blank
    bool m_reportedFull = false;
};

}  // namespace Engine
