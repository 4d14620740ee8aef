#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Sprite;

/// A picture on a canvas: a sprite stretched over the element's rectangle, tinted, and for
/// filled images drawn only up to a fraction (a progress bar, a countdown ring). A sliced image
/// keeps its sprite's border unstretched (nine-slice: corners as they are, edges stretched
/// along, the middle both ways): one texture pixel is one canvas unit at 100 sprite pixels per
/// unit, and the borders shrink together where the rectangle is smaller than they are, unless
/// the image keeps them whole.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("m_sprite", m_sprite);
        v("m_type", m_type);
        v("m_fillMethod", m_fillMethod);
        v("m_fillOrigin", m_fillOrigin);
        v("m_fillClockwise", m_fillClockwise);
        v("m_fillAmount", m_fillAmount);
        v("m_keepBordersWhole", m_keepBordersWhole);
    }

    /// Null draws a plain rectangle in the colour. Shared, not owned.
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    FillOrigin m_fillOrigin = 0;
    bool m_fillClockwise = true;
    /// Fraction drawn by a filled image, 0..1 (clamped when drawn).
    float m_fillAmount = 1;
    /// Sliced only: where the rectangle is smaller than the borders, draw the picture as large
    /// as they are, grown about the pivot, instead of shrinking them; a bar's round ends then
    /// stay round at any length. An empty rectangle draws nothing either way.
    bool m_keepBordersWhole = false;

    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const override;
    const Texture* MainTexture() const override;

    /// Colour channels and `Fill`.
    bool SetAnimatedValue(AnimatedProperty property, float value) override;

private:
    void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddLinearFill(UiMesh& mesh, const Rect& rect, const Rect& uv, float amount) const;
    void AddRadialFill(UiMesh& mesh, const Rect& rect, const Rect& uv, float amount) const;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::Image::Type> {
    static constexpr std::string_view names[] = {"Simple", "Filled", "Sliced"};
};
template <>
struct Engine::EnumNames<Engine::Image::FillMethod> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial360"};
};
