#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A view that a drag scrolls: the pointer moves `m_content`, a child of this element, along
/// the enabled directions, held so that the content never leaves a gap inside the view (a
/// content smaller than the view stays at its top or left edge). Put a `RectMask` on the same
/// object to show only what is inside the view. It takes the drags of presses that begin on
/// anything inside it that does not take drags itself; such a drag past the event system's
/// threshold cancels the click of what it began on, so scrolling never taps a cell.
class ScrollRect : public Component, public IDragHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("m_content", m_content);
        v("m_horizontal", m_horizontal);
        v("m_vertical", m_vertical);
    }

    /// What moves; a child of this object. Unset: the view does not scroll.
    Ref<RectTransform> m_content;
    bool m_horizontal = false;
    bool m_vertical = true;

    void OnDrag(const PointerEventData& event) override;
    /// Moves the content by `delta` canvas units along the enabled directions, then holds it
    /// inside the view.
    void Scroll(Vector2 delta);
};

}  // namespace Engine
