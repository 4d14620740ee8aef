#include "engine/ui/SdfText.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontError.h"
#include "engine/ui/SdfFontAsset.h"

namespace Engine {

SdfFontAsset& SdfText::FontAsset() const {
    return m_font ? *m_font : *FontCache::Current().DefaultSdfFont();
}

Material* SdfText::FontSharedMaterial() const {
    if (m_material) return m_material.get();
    try {
        return FontAsset().SharedMaterial().get();
    } catch (const FontError&) {
        return nullptr;  // reported by the layout
    }
}

Material& SdfText::FontMaterial() {
    if (!m_material || m_ownCopy.lock() != m_material) {
        const Material* current = FontSharedMaterial();
        m_material = current ? Material::CopyOf(*current) : FontAsset().CreateMaterial();
        m_ownCopy = m_material;
    }
    return *m_material;
}

void SdfText::SetOutline(float width, Color color) {
    Material& material = FontMaterial();
    material.SetFloat(SdfFontAsset::kOutlineWidth, width);
    material.SetColor(SdfFontAsset::kOutlineColor, color);
}

const Texture* SdfText::MainTexture() const {
    try {
        return FontAsset().AtlasTexture().get();
    } catch (const FontError&) {
        return nullptr;
    }
}

const Font& SdfText::LayoutFont() const {
    return *FontAsset().GetFont();
}

GlyphCache& SdfText::GlyphsFor(float fontSize) const {
    (void)fontSize;  // one sampling size serves every size
    return FontAsset().Glyphs();
}

float SdfText::HiddenGlyphBorder(float screenPixels) const {
    const Material* material = FontSharedMaterial();
    if (!material || screenPixels <= 0) return 0;
    SdfFontAsset& font = FontAsset();
    // Another shader may draw any of the picture.
    if (!font.GetShader() || material->GetShader() != font.GetShader()) return 0;
    const auto fraction = [&](const char* name, float low) {
        return std::clamp(material->GetFloat(name), low, 1.0f);
    };
    // How far past the letters' outline the shader can draw, in spreads: as far as the face
    // is dilated, its outline and its glow reach (the SdfText shader's own clamps).
    float reach = std::max(0.0f, fraction(SdfFontAsset::kFaceDilate, -1)) +
                  fraction(SdfFontAsset::kOutlineWidth, 0);
    if (material->IsKeywordEnabled(SdfFontAsset::kGlowKeyword))
        reach += fraction(SdfFontAsset::kGlowOuter, 0);
    // Kept beyond that: the edge's smoothing (under a screen pixel) and a texel of filtering.
    const float kept = 1 + 1 / screenPixels;
    const float spread = float(font.Glyphs().Spread());
    return std::max(0.0f, spread * (1 - reach) - kept);
}

}  // namespace Engine
