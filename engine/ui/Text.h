#pragma once

#include <memory>

#include "engine/ui/TextGraphic.h"

namespace Engine {

/// Plain UI text: coverage glyphs rendered by FreeType at the text's size on screen (its size
/// times the canvas scale, in whole pixels) and drawn with the default sprite material.
class Text : public TextGraphic {
public:
    template <class V>
    void Fields(V& v) {
        TextGraphic::Fields(v);
        v("m_font", m_font);
    }

    /// Null: the engine's default font. Shared, not owned.
    std::shared_ptr<Font> m_font;

    /// Screen pixels per em that glyphs are rendered at for a size in canvas units.
    int PixelSizeFor(float fontSize) const;

protected:
    const Font& LayoutFont() const override;
    GlyphCache& GlyphsFor(float fontSize) const override;
};

}  // namespace Engine
