#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {

class GameObject;

/// Placement of a UI element inside its parent's rectangle, in canvas units.
///
/// The anchors are fractions of the parent's rectangle (0,0 = its lower-left corner, 1,1 = its
/// upper-right corner). The element's size is the distance between its anchors plus
/// `m_sizeDelta`; its pivot (a fraction of its own rectangle) sits `m_anchoredPosition` away
/// from the point between the anchors that the pivot names. The canvas keeps the object's
/// `Transform` local position in step with this placement at each layout pass; rotation and
/// scale stay the `Transform`'s own and turn or scale the element about its pivot.
class RectTransform : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("m_anchorMin", m_anchorMin);
        v("m_anchorMax", m_anchorMax);
        v("m_anchoredPosition", m_anchoredPosition);
        v("m_sizeDelta", m_sizeDelta);
        v("m_pivot", m_pivot);
    }

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    /// Canvas units from the anchors' reference point to the pivot.
    Vector2 m_anchoredPosition{0, 0};
    /// Canvas units added to the distance between the anchors.
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_pivot{0.5f, 0.5f};

    /// The rectangle of the parent element, or nothing for an element without one.
    RectTransform* ParentRect() const;

    /// The element's rectangle in its own space (origin at the pivot), in canvas units.
    Rect GetRect() const;
    /// The same, computed from a known parent rectangle (in the parent's own space).
    Rect RectIn(const Rect& parentRect) const;
    /// Where the pivot sits in the parent's own space, for a known parent rectangle.
    Vector2 PivotPositionIn(const Rect& parentRect) const;

    /// The lower-left corner's offset from the lower-left anchor, and the upper-right corner's
    /// offset from the upper-right anchor. Setting one keeps the opposite corner where it is.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Anchors at both corners of the parent and no offsets: the element covers its parent.
    void Stretch();

    /// The element's corners in the canvas's world space (screen pixels for an overlay
    /// canvas): lower-left, upper-left, upper-right, lower-right. Valid after a layout pass.
    std::array<Vector3, 4> WorldCorners() const;

    /// The element's rectangle, adding one to `object` if it has none.
    static RectTransform& Of(GameObject& object);
};

}  // namespace Engine
