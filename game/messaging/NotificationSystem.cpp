#include "game/messaging/NotificationSystem.h"

#include <algorithm>

namespace Tarvo {

std::function<void(Engine::Object&, const std::any&)> NotificationSystem::HandlerResultProcessing =
    [](Engine::Object&, const std::any&) {};

ReentrantLock NotificationSystem::s_lock;

// A handler may publish the same type again. Erasing from the list while an outer walk is
// still going down it would shift entries under the outer index, so that walk would call one
// registration twice. A dead registration is therefore only emptied during a walk, and a walk
// that ends outside every other call into the bus erases the empty ones (also when a handler
// throws); one nested in a handler leaves them to the next such walk of its type. The lock's
// depth tells the two apart without a count of walks to keep up in each Publish. Registrations
// made during a walk are appended beyond its starting count and wait for the next message.
void NotificationSystem::Prune(HandlerList& list) {
    std::erase_if(list.registrations, [](const auto& r) { return r.IsEmpty(); });
    list.hasEmpty = false;
}

// A record type that is seldom published (a skin chosen in the shop) would keep one dead
// registration per scene load until it is. Subscribing to a full list drops them first; room
// for as many again as are left makes that sweep cost nothing per subscription on average.
void NotificationSystem::DropDead(HandlerList& list) {
    std::erase_if(list.registrations, [](const auto& r) { return !r.IsLive(); });
    list.hasEmpty = false;
    list.registrations.reserve(2 * list.registrations.size());
}

}  // namespace Tarvo
