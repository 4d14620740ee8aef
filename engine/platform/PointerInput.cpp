/*
 * Keeps pointer events in arrival order in the current runtime until TakeAll drains them.
 */
#include "engine/platform/PointerInput.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct PointerQueue {
    std::vector<PointerEvent> events;
};

std::vector<PointerEvent>& Queue() {
    return Runtime::Current().Extension<PointerQueue>().events;
}

}  // namespace

void PointerInput::Push(const PointerEvent& event) { Queue().push_back(event); }

std::vector<PointerEvent> PointerInput::TakeAll() {
    std::vector<PointerEvent> taken;
    // Swapping hands over the whole buffer without copying events and leaves the queue empty for
    // later pushes.
    taken.swap(Queue());
    return taken;
}

size_t PointerInput::PendingCount() { return Queue().size(); }
void PointerInput::Clear() { Queue().clear(); }

}  // namespace Engine
