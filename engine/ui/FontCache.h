#pragma once

#include <map>
#include <memory>
#include <utility>

namespace Engine {

class Font;
class FontFallback;
class GlyphCache;
class SdfFontAsset;

/// The fonts and glyph atlases of one running engine (`Runtime::Extension<FontCache>()`):
/// the default system font, its distance-field asset, and the coverage glyphs of plain texts
/// per font and pixel size. Everything is made on first use.
class FontCache {
public:
    FontCache();
    ~FontCache();

    /// The running engine's cache.
    static FontCache& Current();

    /// The installed default family (`FontLocator::kDefaultFamily`); throws `FontError` when no
    /// font is installed.
    const std::shared_ptr<Font>& DefaultFont();
    /// The default font as distance-field text, with the shader "shaders/SdfText" from the
    /// asset root (an error line, and texts drawn without it, when the file is unreadable).
    const std::shared_ptr<SdfFontAsset>& DefaultSdfFont();
    /// Coverage glyphs of `font` at `pixelSize` pixels per em.
    GlyphCache& CoverageGlyphs(const std::shared_ptr<Font>& font, int pixelSize);
    /// The installed fonts for characters a text's font lacks.
    FontFallback& Fallback() { return *m_fallback; }

private:
    // First, so that the fallback fonts outlive the glyph caches that point at them.
    std::unique_ptr<FontFallback> m_fallback;
    std::shared_ptr<Font> m_defaultFont;
    std::shared_ptr<SdfFontAsset> m_defaultSdf;
    std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphCache>> m_coverage;
};

}  // namespace Engine
