#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/GlyphCache.h"

namespace Engine {

class Font;
class Material;
class Shader;

/// A font prepared for distance-field text: its glyphs rendered as signed distances at one
/// sampling size into one atlas (so a text looks sharp at any size and scale), and the
/// material the font's texts draw with unless they have their own.
///
/// The material's properties, as the SdfText shader reads them (widths are fractions of the
/// spread): `_FaceDilate` (-1..1), `_OutlineColor`, `_OutlineWidth` (0..1), and with the
/// keyword `GLOW_ON`: `_GlowColor`, `_GlowOuter` (0..1), `_GlowPower`.
class SdfFontAsset : public Asset {
public:
    static constexpr const char* kGlowKeyword = "GLOW_ON";
    static constexpr const char* kGlowColor = "_GlowColor";
    static constexpr const char* kGlowOuter = "_GlowOuter";
    static constexpr const char* kGlowPower = "_GlowPower";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kOutlineWidth = "_OutlineWidth";
    static constexpr const char* kFaceDilate = "_FaceDilate";

    /// Pixels per em of the distance-field glyphs, and their reach in pixels outside and inside
    /// the outline (room for outlines and glows).
    static constexpr int kSamplingSize = 48;
    static constexpr int kSpread = 8;

    /// `shader` may be null where no shader file could be read: texts still lay out and
    /// submit, and the device draws them with its default material.
    SdfFontAsset(std::shared_ptr<Font> font, std::shared_ptr<Shader> shader,
                 int samplingSize = kSamplingSize, int spread = kSpread);

    const std::shared_ptr<Font>& GetFont() const { return m_glyphs.GetFont(); }
    /// The distance-field shader; null where its file could not be read.
    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    GlyphCache& Glyphs() { return m_glyphs; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return m_glyphs.GetTexture(); }

    /// Shared by every text of this font that has no material of its own: a keyword or colour
    /// set here shows on all of them.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    /// A new material of the font's shader with the default look: no outline, no dilation,
    /// glow keyword off, a half-transparent green glow reaching half the spread.
    std::shared_ptr<Material> CreateMaterial() const;

private:
    std::shared_ptr<Shader> m_shader;
    GlyphCache m_glyphs;
    std::shared_ptr<Material> m_material;
};

}  // namespace Engine
