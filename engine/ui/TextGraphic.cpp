#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontError.h"
#include "engine/ui/GlyphCache.h"

namespace Engine {
namespace {

// Corners in the order the render queue's quads use: bottom-left, top-left, top-right,
// bottom-right; both rectangles are y up.
void AddGlyphQuad(UiMesh& mesh, const Rect& box, const Rect& uv, Color color) {
    const auto first = uint32_t(mesh.vertices.size());
    mesh.vertices.push_back({box.Min(), uv.Min(), color});
    mesh.vertices.push_back({{box.x, box.YMax()}, {uv.x, uv.YMax()}, color});
    mesh.vertices.push_back({box.Max(), uv.Max(), color});
    mesh.vertices.push_back({{box.XMax(), box.y}, {uv.XMax(), uv.y}, color});
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first + 2, first + 3, first});
}

// The picture without `border` atlas pixels along each side, and the same part of the atlas.
void CutBorder(Rect& box, Rect& uv, float border) {
    if (!(border > 0) || box.width <= 2 * border || box.height <= 2 * border) return;  // NaN too
    const float u = uv.width / box.width, v = uv.height / box.height;
    box = {box.x + border, box.y + border, box.width - 2 * border, box.height - 2 * border};
    uv = {uv.x + border * u, uv.y + border * v, uv.width - 2 * border * u,
          uv.height - 2 * border * v};
}

}  // namespace

const TextGraphic::Placement& TextGraphic::Place(const Rect& rect) const {
    const Font* font = nullptr;
    try {
        font = &LayoutFont();
    } catch (const FontError& e) {
        if (!m_reportedFontError) Log::Error("text '" + Name() + "' has no font: " + e.what());
        m_reportedFontError = true;
        m_placed = false;
        m_placement = {};
        return m_placement;
    }
    Key key{
        m_text,        rect,          font->Id(),  m_fontSize, m_lineSpacing, m_characterSpacing,
        m_fontSizeMin, m_fontSizeMax, m_alignment, m_wordWrap, m_autoSize};
    if (m_placed && key == m_key) return m_placement;

    const std::u32string text = Utf8::DecodeReplacing(m_text);
    TextLayout::Settings settings{m_fontSize,         m_alignment,
                                  m_wordWrap,         m_lineSpacing,
                                  m_characterSpacing, &FontCache::Current().Fallback()};
    if (m_autoSize)
        settings.fontSize =
            TextLayout::FitFontSize(*font, text, rect, settings, m_fontSizeMin, m_fontSizeMax);
    m_placement = {settings.fontSize, TextLayout::Lay(*font, text, rect, settings)};
    m_key = std::move(key);
    m_placed = true;
    return m_placement;
}

void TextGraphic::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const {
    const Placement& placement = Place(rect);
    if (placement.layout.glyphs.empty() || placement.fontSize <= 0) return;
    GlyphCache& glyphs = GlyphsFor(placement.fontSize);
    // Render every new glyph before taking any coordinates: packing one may grow the atlas and
    // move the others.
    for (const TextLayout::PlacedGlyph& placed : placement.layout.glyphs)
        glyphs.Get(*placed.font, placed.glyph);
    const float scale = placement.fontSize / float(glyphs.PixelSize());
    // The smaller of the two screen scales, so that the cut is safe along both axes.
    const Vector3 world = transform().LossyScale();
    const float border = HiddenGlyphBorder(scale * std::min(std::abs(world.x), std::abs(world.y)));
    for (const TextLayout::PlacedGlyph& placed : placement.layout.glyphs) {
        const Glyph glyph = glyphs.Get(*placed.font, placed.glyph);
        if (!glyph.visible) continue;
        Rect picture = glyph.box, uv = glyph.uv;
        CutBorder(picture, uv, border);
        const Rect box{placed.pen.x + picture.x * scale, placed.pen.y + picture.y * scale,
                       picture.width * scale, picture.height * scale};
        AddGlyphQuad(mesh, box, uv, m_color);
    }
}

const Texture* TextGraphic::MainTexture() const {
    try {
        return GlyphsFor(m_placed ? m_placement.fontSize : m_fontSize).GetTexture().get();
    } catch (const FontError&) {
        return nullptr;  // reported by the layout
    }
}

}  // namespace Engine
