#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/messaging/Handles.h"
#include "game/messaging/ReentrantLock.h"

namespace Tarvo {

/// The game's process-wide publish/subscribe bus. `Publish` calls, before it returns, every
/// live subscriber that handles exactly the record's type, the most recent subscription first.
/// The bus never keeps a subscriber alive: a destroyed one is skipped and its registration is
/// dropped the next time its record type is published, or when a new subscription would grow
/// the list. There is no unsubscribe.
///
/// One re-entrant lock guards the registry, held while handlers run, so a handler may publish
/// or subscribe on the same thread.
class NotificationSystem {
public:
    NotificationSystem() = delete;

    /// Called with (subscriber, result) after a handler that returns a value. Does nothing
    /// unless replaced; the game's handlers all return nothing.
    static std::function<void(Engine::Object& subscriber, const std::any& result)>
        HandlerResultProcessing;

    /// Registers one weak registration per record the subscriber's class names through
    /// `Handles<...>`, in that order. No duplicate check: subscribing twice registers twice. A
    /// class without a `Handles` list registers nothing. Throws std::invalid_argument if null.
    template <class S>
    static void Subscribe(S* p_subscriber);
    template <class S>
    static void Subscribe(S& p_subscriber) {
        Subscribe(&p_subscriber);
    }

    /// Delivers the record to the live handlers of its exact type, newest registration first.
    /// An exception from a handler reaches the caller; the older registrations then miss this
    /// message. Throws std::invalid_argument if null.
    template <class E>
    static void Publish(const E& p_message);
    template <class E>
    static void Publish(const E* p_message);

    /// Registrations held for `E`, dead ones not yet pruned included; nullopt while no handler
    /// of `E` was ever registered (the list is made by the first registration, never removed).
    template <class E>
    static std::optional<size_t> RegistrationCount();

private:
    /// One registration: a weak handle to the subscriber and its handler for one record type.
    class WeakNotificationHandler {
    public:
        using Method = void (*)(Engine::Object& subscriber, const void* message);
        /// The empty registration that stands in for a removed one until its walk is over.
        WeakNotificationHandler() = default;
        WeakNotificationHandler(Engine::Ref<Engine::Object> p_subscriber, Method p_method)
            : _weakReference(p_subscriber), _method(p_method) {}

        /// Calls the handler; false, without calling it, when the subscriber is gone.
        bool Handle(const void* p_message) const {
            Engine::Object* subscriber = _weakReference.Get();
            if (!subscriber) return false;
            _method(*subscriber, p_message);
            return true;
        }
        bool IsEmpty() const { return _weakReference.IsNull(); }
        bool IsLive() const { return _weakReference.Get() != nullptr; }

    private:
        Engine::Ref<Engine::Object> _weakReference;
        Method _method = nullptr;
    };

    /// The registrations of one record type, in subscription order.
    struct HandlerList {
        std::vector<WeakNotificationHandler> registrations;
        bool hasEmpty = false;  // a walk emptied a dead registration that is not erased yet
    };

    template <class S, class E>
    static constexpr bool CanHandle = requires(S& s, const E& e) {
        s.HandleEvent(e);
    };

    static ReentrantLock s_lock;

    /// The list of record type `E`: one slot per exact type, empty until the first registration.
    /// A static member rather than a function's static, so reading it needs no guard.
    /// Process-wide: a slot per type can only be static, and its weak registrations read as dead
    /// once their engine is gone.
    template <class E>
    static inline std::unique_ptr<HandlerList> s_listOf;

    /// Walks newest to oldest, inline in each Publish; see the .cpp for nested walks.
    static void Walk(HandlerList& list, const void* message);
    /// Erases the registrations emptied during the walks that just ended.
    static void Prune(HandlerList& list);
    /// Erases every registration whose subscriber is gone; outside every walk only.
    static void DropDead(HandlerList& list);

    template <class S, class E>
    static void Call(Engine::Object& p_subscriber, const void* p_message) {
        S& subscriber = static_cast<S&>(p_subscriber);
        const E& message = *static_cast<const E*>(p_message);
        if constexpr (std::is_void_v<decltype(subscriber.HandleEvent(message))>) {
            subscriber.HandleEvent(message);
        } else {
            std::any result(subscriber.HandleEvent(message));
            if (HandlerResultProcessing) HandlerResultProcessing(p_subscriber, result);
        }
    }

    template <class S, class E>
    static void Register(S& p_subscriber) {
        static_assert(CanHandle<S, E>,
                      "the subscriber names this record in Handles<...> but declares no public "
                      "HandleEvent(const Record&) for it");
        std::unique_ptr<HandlerList>& list = s_listOf<E>;
        if (!list) list = std::make_unique<HandlerList>();
        const std::vector<WeakNotificationHandler>& registrations = list->registrations;
        if (registrations.size() == registrations.capacity() && s_lock.Depth() == 1)
            DropDead(*list);
        Engine::Ref<Engine::Object> weak(static_cast<Engine::Object*>(&p_subscriber));
        list->registrations.emplace_back(weak, &Call<S, E>);
    }

    template <class S, class... Events>
    static void RegisterAll(S& p_subscriber, EventList<Events...>) {
        (Register<S, Events>(p_subscriber), ...);
    }
};

template <class S>
void NotificationSystem::Subscribe(S* p_subscriber) {
    static_assert(std::is_base_of_v<Engine::Object, S>,
                  "a subscriber must be an engine object, so the bus can tell when it is gone");
    if (!p_subscriber)
        throw std::invalid_argument("NotificationSystem::Subscribe: subscriber is null");
    if constexpr (std::is_base_of_v<HandlesTag, S>) {
        static_assert(
            requires { typename S::HandledEvents; },
            "the subscriber inherits several Handles<...> lists: declare "
            "using HandledEvents = EventList<...> naming all its records");
        std::lock_guard lock(s_lock);
        RegisterAll(*p_subscriber, typename S::HandledEvents{});
    }
}

template <class E>
void NotificationSystem::Publish(const E& p_message) {
    // Records never derive from one another, so the static type is the exact type.
    static_assert(std::is_class_v<E> && std::is_final_v<E>, "event records are final classes");
    std::lock_guard lock(s_lock);
    if (HandlerList* list = s_listOf<E>.get()) Walk(*list, &p_message);
}

template <class E>
void NotificationSystem::Publish(const E* p_message) {
    if (!p_message) throw std::invalid_argument("NotificationSystem::Publish: message is null");
    Publish(*p_message);
}

template <class E>
std::optional<size_t> NotificationSystem::RegistrationCount() {
    std::lock_guard lock(s_lock);
    const HandlerList* list = s_listOf<E>.get();
    if (!list) return std::nullopt;
    size_t count = 0;
    for (const WeakNotificationHandler& r : list->registrations) count += r.IsEmpty() ? 0 : 1;
    return count;
}

inline void NotificationSystem::Walk(HandlerList& list, const void* message) {
    struct EndOfWalk {
        HandlerList& list;
        ~EndOfWalk() {
            if (list.hasEmpty && s_lock.Depth() == 1) Prune(list);
        }
    };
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
