/*
 * Hands out the running engine's shared fonts and glyph caches, building each on the first call
 * that asks for it. The distance-field asset is built on the default font, and coverage caches are
 * kept apart by font and pixel size.
 */
#include "engine/ui/FontCache.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Shader.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFallback.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/SdfFontAsset.h"

namespace Engine {

FontCache::FontCache() : m_fallback(std::make_unique<FontFallback>()) {}
FontCache::~FontCache() = default;

FontCache& FontCache::Current() {
    return Runtime::Current().Extension<FontCache>();
}

const std::shared_ptr<Font>& FontCache::DefaultFont() {
    // When `Font::System` throws, the member stays null and the next call tries again.
    if (!m_defaultFont) m_defaultFont = Font::System();
    return m_defaultFont;
}

const std::shared_ptr<SdfFontAsset>& FontCache::DefaultSdfFont() {
    if (m_defaultSdf) return m_defaultSdf;
    std::shared_ptr<Font> font = DefaultFont();
    std::shared_ptr<Shader> shader;
    // A `RenderFileError` leaves `shader` null, and the asset is kept all the same, so later calls
    // neither retry the load nor log again.
    try {
        shader = Shader::Load((Resources::Root() / "shaders/SdfText.glsl").string());
    } catch (const RenderFileError& e) {
        Log::Error(std::string("distance-field text has no shader: ") + e.what());
    }
    m_defaultSdf = std::make_shared<SdfFontAsset>(std::move(font), std::move(shader));
    return m_defaultSdf;
}

GlyphCache& FontCache::CoverageGlyphs(const std::shared_ptr<Font>& font, int pixelSize) {
    // The key holds a bare address. The cache stored with it shares ownership of the font, so no
    // other font can take that address while the entry exists.
    std::unique_ptr<GlyphCache>& cache = m_coverage[{font.get(), pixelSize}];
    if (!cache) cache = std::make_unique<GlyphCache>(font, GlyphRenderMode::Coverage, pixelSize);
    return *cache;
}

}  // namespace Engine
