#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/render/AnimationTarget.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;
class Texture;

/// Base of everything a canvas draws and the pointer can hit: images, texts, and invisible
/// hit areas. The canvas asks each graphic for its triangles every time it draws, so a change
/// of colour, picture or text shows in the next frame without further calls.
class Graphic : public Component, public AnimationTarget {
public:
    /// Subclasses list these first, then their own.
    template <class V>
    void Fields(V& v) {
        v("m_color", m_color);
        v("m_material", m_material);
        v("m_raycastTarget", m_raycastTarget);
    }

    /// Tint, multiplied with the picture and with the alpha of the canvas groups above.
    Color m_color = Color::White();
    /// Null: the canvas's default for this kind of graphic. Shared, not owned.
    std::shared_ptr<Material> m_material;
    /// Whether the pointer can hit this graphic (and so be caught by it).
    bool m_raycastTarget = true;

    /// Gives the object a rectangle if it has none.
    void Awake() override;

    /// The element's rectangle; null only for a graphic that has not woken on an object
    /// without one.
    RectTransform* GetRectTransform() const;
    /// The root canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;

    /// Fills `mesh` (empty on entry) with what to draw for an element whose rectangle, in its
    /// own space, is `rect`. The default is the rectangle in `m_color`.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect) const;
    /// The texture bound as `_MainTex`; null draws plain white.
    virtual const Texture* MainTexture() const { return nullptr; }
    /// The material drawn with; null for the default sprite material.
    virtual const Material* MaterialForRendering() const { return m_material.get(); }

    /// Colour channels; `Alpha` sets the colour's alpha unless a canvas group on the object
    /// takes it.
    bool SetAnimatedValue(AnimatedProperty property, float value) override;
};

}  // namespace Engine
