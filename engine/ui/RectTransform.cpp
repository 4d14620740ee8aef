/*
 * Derives an element's rectangle from its anchors, size delta and pivot, walking up the parents on
 * each call because no result is stored. Size and pivot position are computed separately, so a
 * caller that knows the parent's rectangle can skip the walk. The setters change only this
 * component's fields, not the `Transform` that `WorldCorners` goes through.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The recursion ends at an element without a parent rectangle, where the empty `Rect` leaves
// `m_sizeDelta` alone as the size.
Rect RectTransform::GetRect() const {
    const RectTransform* parent = ParentRect();
    return RectIn(parent ? parent->GetRect() : Rect{});
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0.25 and 0.75 in a parent 400 wide with a delta of -20 give 200 - 20 = 180; a
    // centred pivot then puts the left edge at -90.
    const Vector2 size = (m_anchorMax - m_anchorMin) * parentRect.Size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotPositionIn(const Rect& parentRect) const {
    const Vector2 anchorMin = parentRect.Min() + m_anchorMin * parentRect.Size();
    const Vector2 anchorMax = parentRect.Min() + m_anchorMax * parentRect.Size();
    return anchorMin + (anchorMax - anchorMin) * m_pivot + m_anchoredPosition;
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }

Vector2 RectTransform::OffsetMax() const {
    return m_anchoredPosition + m_sizeDelta * (Vector2(1, 1) - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    m_sizeDelta -= change;
    // Moving the pivot by this share holds the opposite corner: at size 100, centred pivot and
    // position 0, an offset of -30 gives size 80 and position 10, so `OffsetMax` stays 50.
    m_anchoredPosition += change * (Vector2(1, 1) - m_pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += change * m_pivot;
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.y, 0})};
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace Engine
