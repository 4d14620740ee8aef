#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {
namespace {

// How far the content's span [low, high] must move to fill the view's span: a content larger
// than the view may not leave a gap at either end; a smaller one keeps to `alignHigh`'s end.
float Correction(float low, float high, float viewLow, float viewHigh, bool alignHigh) {
    if (high - low <= viewHigh - viewLow) return alignHigh ? viewHigh - high : viewLow - low;
    if (low > viewLow) return viewLow - low;
    if (high < viewHigh) return viewHigh - high;
    return 0;
}

}  // namespace

void ScrollRect::OnDrag(const PointerEventData& event) {
    const Canvas* canvas = Canvas::RootOf(gameObject());
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    Scroll(event.delta / scale);
}

void ScrollRect::Scroll(Vector2 delta) {
    RectTransform* content = m_content.Get();
    if (!content || content->ParentRect() != gameObject().GetComponent<RectTransform>()) return;
    const Rect view = RectTransform::Of(gameObject()).GetRect();
    if (m_horizontal) content->m_anchoredPosition.x += delta.x;
    if (m_vertical) content->m_anchoredPosition.y += delta.y;
    const Vector2 pivot = content->PivotPositionIn(view);
    const Rect own = content->RectIn(view);
    const Rect placed{pivot.x + own.x, pivot.y + own.y, own.width, own.height};
    if (m_horizontal)
        content->m_anchoredPosition.x +=
            Correction(placed.x, placed.XMax(), view.x, view.XMax(), false);
    if (m_vertical)
        content->m_anchoredPosition.y +=
            Correction(placed.y, placed.YMax(), view.y, view.YMax(), true);
}

}  // namespace Engine
