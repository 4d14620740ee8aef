#include "game/messaging/NotificationSystem.h"

#include <algorithm>

namespace Tarvo {

std::function<void(Engine::Object&, const std::any&)> NotificationSystem::HandlerResultProcessing =
    [](Engine::Object&, const std::any&) {};

std::recursive_mutex& NotificationSystem::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

// A handler may publish the same type again. Erasing from the list while an outer walk is
// still going down it would shift entries under the outer index, so that walk would call one
// registration twice. A dead registration is therefore only emptied during a walk, and the
// outermost walk erases the empty ones when it ends (also when a handler throws). Registrations
// made during a walk are appended beyond its starting count and wait for the next message.
void NotificationSystem::Walk(HandlerList& list, const void* message) {
    struct EndOfWalk {
        HandlerList& list;
        ~EndOfWalk() {
            if (--list.walks > 0 || !list.hasEmpty) return;
            std::erase_if(list.registrations, [](const auto& r) { return r.IsEmpty(); });
            list.hasEmpty = false;
        }
    };
    ++list.walks;
    EndOfWalk end{list};
    for (size_t i = list.registrations.size(); i-- > 0;) {
        // A copy: the handler may subscribe, and the vector may move.
        const WeakNotificationHandler handler = list.registrations[i];
        if (!handler.Handle(message) && !handler.IsEmpty()) {
            list.registrations[i] = WeakNotificationHandler();
            list.hasEmpty = true;
        }
    }
}

}  // namespace Tarvo
