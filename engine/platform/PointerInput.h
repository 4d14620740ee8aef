#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class PointerPhase { Down, Move, Up };

/// One change of a pointer (a finger or the mouse). Positions are in screen pixels with the
/// origin at the bottom-left corner and y growing upwards.
struct PointerEvent {
    /// 0 for the mouse; touches keep their own id from down to up.
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{0, 0};
};

/// The queue between whatever produces pointer input (the window backend, a headless test or
/// a replay) and the UI event system, which takes everything queued at the pointer step of the
/// frame. One queue per runtime, the current one's; main thread only.
class PointerInput {
public:
    static void Push(const PointerEvent& event);
    static void Down(int id, Vector2 position) { Push({id, PointerPhase::Down, position}); }
    static void Move(int id, Vector2 position) { Push({id, PointerPhase::Move, position}); }
    static void Up(int id, Vector2 position) { Push({id, PointerPhase::Up, position}); }

    /// Everything queued so far, oldest first; the queue is empty afterwards.
    static std::vector<PointerEvent> TakeAll();
    static size_t PendingCount();
    static void Clear();
};

}  // namespace Engine
