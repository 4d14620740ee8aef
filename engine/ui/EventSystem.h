#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/PointerInput.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Graphic;

/// Routes the pointer input queued in `PointerInput` to the UI, at the pointer step of each
/// frame. A pointer-down goes to the topmost raycast target under the pointer (the first object
/// from it up through its parents that has a down handler); the drags and the up of that press
/// go to the objects found when it went down, wherever the pointer is by then. Several moves
/// of one pointer queued in one frame arrive as one drag to the last position. A press whose
/// drags go to another object than its click (a scroll view under a button) clicks nothing
/// once it has moved more than `kDragThreshold` from where it went down.
///
/// One event system works at a time: the first one enabled. Others wait until it goes.
class EventSystem : public Component {
public:
    /// Screen pixels a press may move and still click what it began on when its drags go
    /// elsewhere.
    static constexpr float kDragThreshold = 10;

    /// The event system that routes input, or null.
    static EventSystem* Current();

    void OnEnable() override;
    void OnDisable() override;

    /// Routes the given events now (the pointer step does this with the queued ones).
    void Process(const std::vector<PointerEvent>& events);

    /// The topmost graphic under a screen point that takes raycasts, over every canvas.
    Graphic* RaycastTopmost(Vector2 screenPoint);
    /// Pointers currently held down, by id.
    bool IsPointerDown(int pointerId) const { return m_presses.count(pointerId) > 0; }

private:
    struct Press {
        PointerEventData data;
        Ref<GameObject> clickTarget;  // the click handler found when it went down
    };

    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    void RefreshLayouts();

    std::map<int, Press> m_presses;
    int m_hook = 0;
    bool m_layoutFresh = false;
};

}  // namespace Engine
