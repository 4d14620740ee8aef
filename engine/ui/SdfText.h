#pragma once

#include <memory>

#include "engine/ui/TextGraphic.h"

namespace Engine {

class Material;
class SdfFontAsset;

/// UI text drawn from a distance-field glyph atlas: sharp at any size and scale, with an
/// outline and a glow (keyword `GLOW_ON`, colour `_GlowColor`) set on its material.
///
/// It draws with `m_material` when set, else with its font's shared material. `FontMaterial()`
/// gives the text a copy of its own, so a change shows on this text only.
class SdfText : public TextGraphic {
public:
    template <class V>
    void Fields(V& v) {
        TextGraphic::Fields(v);
        v("m_font", m_font);
    }

    /// Null: the engine's default font as distance-field text. Shared, not owned.
    std::shared_ptr<SdfFontAsset> m_font;

    /// The material this text draws with, which other texts may share (the font's own, unless
    /// a material was set or `FontMaterial()` was called).
    Material* FontSharedMaterial() const;
    /// This text's own material, copied on the first call from the one it drew with.
    Material& FontMaterial();
    /// Sets the outline on this text's own material: `width` a fraction of the spread (0..1).
    void SetOutline(float width, Color color);

    const Material* MaterialForRendering() const override { return FontSharedMaterial(); }
    const Texture* MainTexture() const override;

    /// The font asset in use: `m_font` or the default; may throw `FontError`.
    SdfFontAsset& FontAsset() const;

protected:
    const Font& LayoutFont() const override;
    GlyphCache& GlyphsFor(float fontSize) const override;
    /// What of the spread the font's shader leaves blank with this text's dilation, outline
    /// and glow.
    float HiddenGlyphBorder(float screenPixels) const override;

private:
    std::weak_ptr<Material> m_ownCopy;  // the copy `FontMaterial` made, while still in use
};

}  // namespace Engine
