/*
 * Chooses the font and the glyph cache for plain text, with glyph pixels following the canvas
 * scale.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCache.h"

namespace Engine {

int Text::PixelSizeFor(float fontSize) const {
    // Larger glyphs are scaled up from this size rather than filling the atlas.
    constexpr int kLargest = 256;
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Size 20 at scale 1.5 gives 30 and size 300 at scale 1 gives 256; size 0 still gives 1.
    return std::clamp(int(std::lround(fontSize * scale)), 1, kLargest);
}

const Font& Text::LayoutFont() const {
    return m_font ? *m_font : *FontCache::Current().DefaultFont();
}

GlyphCache& Text::GlyphsFor(float fontSize) const {
    const std::shared_ptr<Font>& font = m_font ? m_font : FontCache::Current().DefaultFont();
    return FontCache::Current().CoverageGlyphs(font, PixelSizeFor(fontSize));
}

}  // namespace Engine
