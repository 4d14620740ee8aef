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
/// atlas the first time a text asks for it.
class GlyphCache {
public:
    /// `pixelSize` pixels per em; `spread` pixels of distance around SDF glyphs.
    GlyphCache(std::shared_ptr<Font> font, GlyphRenderMode mode, int pixelSize, int spread = 8);

    /// `c` as it draws; renders it first if it is new.
    Glyph Get(char32_t c);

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
    std::unordered_map<char32_t, Rect> m_boxes;  // every glyph asked for; empty box: a blank
    bool m_reportedFull = false;
};

}  // namespace Engine
