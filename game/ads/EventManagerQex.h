#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/EventHandlerDelegate.h"

namespace Tarvo {

/// A small registry of listeners by event type (a text), with named instances. The ad facade
/// announces results through the "Default" one. A listener belongs to one type per registry.
/// Registries are made on demand and live as long as the running engine. Main thread only.
class EventManagerQex {
public:
    static constexpr const char* DEFAULT = "Default";

    /// The "Default" registry.
    static EventManagerQex& Instance();
    /// The registry of that name, made on first request; null and "Default" give the default.
    static EventManagerQex& Get(const char* p_name);

    /// Appends `p_listener` to the type's list. An empty type does nothing; a listener already
    /// registered here, under any type, is refused with an error line.
    void AddEventListener(std::string_view p_type, const EventHandlerDelegate& p_listener);
    /// Takes the listener's last occurrence out of the type's list and unregisters it from this
    /// registry, even when that type did not hold it. An empty type does nothing.
    void RemoveEventListener(std::string_view p_type, const EventHandlerDelegate& p_listener);
    /// Calls the type's listeners in the order they were added. An exception from one leaves
    /// the dispatch; the listeners after it are not called.
    void DispatchEvent(std::string_view p_type, const std::any& p_param);
    bool HasEventListener(std::string_view p_type) const;
    bool HasEventListener(const EventHandlerDelegate& p_listener) const;
    /// Empties the type lists. The listeners stay registered: adding one again is refused until
    /// it is removed.
    void Destory();

private:
    std::map<std::string, std::vector<EventHandlerDelegate>, std::less<>> _listerners;
    std::map<EventHandlerDelegate, int> _handlers;
};

}  // namespace Tarvo
