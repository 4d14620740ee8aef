/*
 * Keeps named listener registries for the running engine and delivers a dispatched value to the
 * listeners of one event type. Each registry holds two maps that work together: the lists by type
 * set the calling order, while the set of known delegates lets a listener be added only once,
 * whatever the type. Adding and removing touch both maps; dispatching reads only the lists.
 */
#include "game/ads/EventManagerQex.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Tarvo {
namespace {

// The registries of one running engine; "Default" exists from the start.
struct Registries {
    // Built directly, not through `Get`, which would ask for this same struct while it is still
    // being constructed.
    Registries() {
        managers.emplace(EventManagerQex::DEFAULT, std::make_unique<EventManagerQex>());
    }
    // Entries are only ever added, so a reference returned by `Get` stays valid as long as this
    // struct lives.
    std::map<std::string, std::unique_ptr<EventManagerQex>, std::less<>> managers;
    EventManagerQex* defaultManager = nullptr;
};

Registries& TheRegistries() {
    return Engine::Runtime::Current().Extension<Registries>();
}

}  // namespace

EventManagerQex& EventManagerQex::Instance() {
    Registries& registries = TheRegistries();
    if (!registries.defaultManager) registries.defaultManager = &Get(nullptr);
    return *registries.defaultManager;
}

EventManagerQex& EventManagerQex::Get(const char* p_name) {
    const std::string_view name = p_name ? p_name : DEFAULT;
    auto& managers = TheRegistries().managers;
    auto found = managers.find(name);
    if (found == managers.end())
        found = managers.emplace(std::string(name), std::make_unique<EventManagerQex>()).first;
    return *found->second;
}

void EventManagerQex::AddEventListener(std::string_view p_type,
                                       const EventHandlerDelegate& p_listener) {
    if (p_type.empty()) return;
    if (_handlers.contains(p_listener)) {
        Engine::Log::Error("CSEvent重复侦听");
        return;
    }
    // Only the key counts here; the 1 is never read.
    _handlers.emplace(p_listener, 1);
    auto found = _listerners.find(p_type);
    if (found == _listerners.end())
        found = _listerners.emplace(std::string(p_type), std::vector<EventHandlerDelegate>{}).first;
    found->second.push_back(p_listener);
}

void EventManagerQex::RemoveEventListener(std::string_view p_type,
                                          const EventHandlerDelegate& p_listener) {
    if (p_type.empty()) return;
    if (auto found = _listerners.find(p_type); found != _listerners.end()) {
        std::vector<EventHandlerDelegate>& list = found->second;
        const auto last = std::find(list.rbegin(), list.rend(), p_listener);
        // A reverse iterator's base() lies one past its element, hence the extra step: in {A, B,
        // C} with `last` on B, last.base() is C and std::next(last).base() is B.
        if (last != list.rend()) list.erase(std::next(last).base());
        // An emptied type must lose its entry, since `HasEventListener` tests only for the key.
        // `list` dangles after this.
        if (list.empty()) _listerners.erase(found);
    }
    _handlers.erase(p_listener);
}

void EventManagerQex::DispatchEvent(std::string_view p_type, const std::any& p_param) {
    if (p_type.empty()) return;
    const auto found = _listerners.find(p_type);
    if (found == _listerners.end()) return;
    // A copy: a listener may add or remove listeners while the dispatch runs.
    const std::vector<EventHandlerDelegate> listeners = found->second;
    // Because of the copy, a listener removed during this loop is still called if its object
    // lives, and one added waits for the next dispatch.
    for (const EventHandlerDelegate& listener : listeners) listener(p_param);
}

bool EventManagerQex::HasEventListener(std::string_view p_type) const {
    return !p_type.empty() && _listerners.contains(p_type);
}

bool EventManagerQex::HasEventListener(const EventHandlerDelegate& p_listener) const {
    return _handlers.contains(p_listener);
}

void EventManagerQex::Destory() {
    _listerners.clear();
}

}  // namespace Tarvo
