/*
 * Builds a distance-field font's glyph cache and the materials that draw from its atlas.
 */
#include "engine/ui/SdfFontAsset.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Font.h"

namespace Engine {

// Members initialize in declaration order, so `m_shader` and `m_glyphs` are ready when
// `CreateMaterial` reads them for `m_material`. The base class reads the font's name before the
// pointer moves into `m_glyphs`.
SdfFontAsset::SdfFontAsset(std::shared_ptr<Font> font, std::shared_ptr<Shader> shader,
                           int samplingSize, int spread)
    : Asset(font->Name() + " SDF"),
      m_shader(std::move(shader)),
      m_glyphs(std::move(font), GlyphRenderMode::Sdf, samplingSize, spread),
      m_material(CreateMaterial()) {}

std::shared_ptr<Material> SdfFontAsset::CreateMaterial() const {
    auto material = std::make_shared<Material>(m_shader, Name() + " Material");
    material->SetTexture("_MainTex", m_glyphs.GetTexture());
    material->SetFloat(kFaceDilate, 0);
    material->SetColor(kOutlineColor, Color::Black());
    material->SetFloat(kOutlineWidth, 0);
    material->SetColor(kGlowColor, {0, 1, 0, 0.5f});
    material->SetFloat(kGlowOuter, 0.5f);
    material->SetFloat(kGlowPower, 1);
    return material;
}

}  // namespace Engine
