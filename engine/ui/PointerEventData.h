#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

/// What a pointer handler is told about one pointer event.
struct PointerEventData {
    /// 0 for the mouse; each touch keeps its id from down to up.
    int pointerId = 0;
    /// Screen pixels, origin at the bottom-left corner.
    Vector2 position{0, 0};
    /// Pixels moved since this pointer's previous event.
    Vector2 delta{0, 0};
    /// Where the pointer went down.
    Vector2 pressPosition{0, 0};
    /// True while the pointer is down (in down and drag events), false in the up event.
    bool pressed = false;
    /// True once the pointer has moved while down.
    bool dragging = false;
    /// The object that took the pointer-down (its down or click handler), if any.
    Ref<GameObject> pointerPress;
    /// The object that receives this press's drags, if any.
    Ref<GameObject> pointerDrag;
    /// The object of the topmost raycast target under the pointer when the press began or
    /// ended; null over empty space.
    Ref<GameObject> hit;
};

}  // namespace Engine
