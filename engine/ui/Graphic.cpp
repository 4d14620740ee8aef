/*
 * Gives drawable UI elements shared defaults: a rectangle ensured on waking, one tinted quad as
 * the mesh, and animated writes into the colour that this mesh reads. The rectangle and root
 * canvas are looked up on each call, so no pointer is kept here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::GetRectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const { return Canvas::RootOf(gameObject()); }

void Graphic::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const {
    mesh.AddQuad(rect, {0, 0, 1, 1}, m_color);
}

bool Graphic::SetAnimatedValue(AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::ColorR: m_color.r = value; return true;
        case AnimatedProperty::ColorG: m_color.g = value; return true;
        case AnimatedProperty::ColorB: m_color.b = value; return true;
        case AnimatedProperty::ColorA: m_color.a = value; return true;
        // A group on the object takes the alpha, so the colour's is not faded twice.
        case AnimatedProperty::Alpha:
            if (gameObject().GetComponent<CanvasGroup>()) return false;
            m_color.a = value;
            return true;
        // False means the value was not taken; `Image` handles `Fill` itself before falling back
        // to this.
        default: return false;
    }
}

}  // namespace Engine
