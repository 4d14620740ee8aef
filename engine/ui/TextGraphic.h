#pragma once

#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Font;
class GlyphCache;

/// What plain and distance-field texts share: the string, its size and placement in the
/// element's rectangle, and the glyph quads made from them. The layout is kept until the
/// string, a setting or the rectangle changes, so an unchanged text costs little per frame.
class TextGraphic : public Graphic {
public:
    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("m_text", m_text);
        v("m_fontSize", m_fontSize);
        v("m_alignment", m_alignment);
        v("m_wordWrap", m_wordWrap);
        v("m_lineSpacing", m_lineSpacing);
        v("m_characterSpacing", m_characterSpacing);
        v("m_autoSize", m_autoSize);
        v("m_fontSizeMin", m_fontSizeMin);
        v("m_fontSizeMax", m_fontSizeMax);
    }

    /// UTF-8; "\n" breaks a line.
    std::string m_text;
    /// Canvas units per em. Unused while `m_autoSize` is on.
    float m_fontSize = 36;
    Alignment m_alignment = Alignment::UpperLeft;
    /// Break lines wider than the rectangle at spaces.
    bool m_wordWrap = true;
    /// Extra distance between baselines, ems.
    float m_lineSpacing = 0;
    /// Extra distance after every character, ems.
    float m_characterSpacing = 0;
    /// Take the largest size from `m_fontSizeMin` to `m_fontSizeMax` that fits the rectangle.
    bool m_autoSize = false;
    float m_fontSizeMin = 18;
    float m_fontSizeMax = 72;

    /// The layout for a rectangle (element space): the size it settled on and where each
    /// character goes. Empty when no font can be found (logged once).
    struct Placement {
        float fontSize = 0;
        TextLayout::Result layout;
    };
    const Placement& Place(const Rect& rect) const;
    /// Size of the last layout: `m_fontSize`, or the auto-sized one.
    float ResolvedFontSize() const { return m_placement.fontSize; }

    /// One quad per visible glyph, in text order, tinted with `m_color`.
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;
    /// The atlas of the glyphs at the size of the last layout.
    const Texture* MainTexture() const override;

protected:
    /// The font that lays the text out; may throw `FontError`.
    virtual const Font& LayoutFont() const = 0;
    /// The glyphs to draw at `fontSize` canvas units per em.
    virtual GlyphCache& GlyphsFor(float fontSize) const = 0;
    /// Atlas pixels along each side of every glyph's picture that cannot show when an atlas
    /// pixel covers `screenPixels` screen pixels: cut from the quads, they cost no fill.
    virtual float HiddenGlyphBorder(float screenPixels) const {
        (void)screenPixels;
        return 0;
    }

private:
    struct Key {
        std::string text;
        Rect rect;
        ObjectId font;
        float fontSize = 0, lineSpacing = 0, characterSpacing = 0, sizeMin = 0, sizeMax = 0;
        Alignment alignment = Alignment::UpperLeft;
        bool wordWrap = false, autoSize = false;
        friend bool operator==(const Key&, const Key&) = default;
    };

    mutable Key m_key;
    mutable bool m_placed = false;
    mutable Placement m_placement;
    mutable bool m_reportedFontError = false;
};

}  // namespace Engine
