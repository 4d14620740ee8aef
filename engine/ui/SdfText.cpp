#include "engine/ui/SdfText.h"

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

}  // namespace Engine
