#include "engine/platform/PointerInput.h"

namespace Engine {
namespace {

std::vector<PointerEvent>& Queue() {
    static std::vector<PointerEvent> queue;
    return queue;
}

}  // namespace

void PointerInput::Push(const PointerEvent& event) { Queue().push_back(event); }

std::vector<PointerEvent> PointerInput::TakeAll() {
    std::vector<PointerEvent> taken;
    taken.swap(Queue());
    return taken;
}

size_t PointerInput::PendingCount() { return Queue().size(); }
void PointerInput::Clear() { Queue().clear(); }

}  // namespace Engine
