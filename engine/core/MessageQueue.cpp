/*
 * Queues messages addressed by object and method name, then hands them to components when Deliver
 * runs. Posting and counting share a mutex with the swap in Deliver, while the receivers run
 * outside it. Names are resolved at delivery, so an object created after the post can still
 * receive.
 */
#include "engine/core/MessageQueue.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

void MessageQueue::Post(std::string object, std::string method, std::string argument) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back({std::move(object), std::move(method), std::move(argument)});
}

size_t MessageQueue::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

void MessageQueue::Deliver(Runtime& runtime) {
    std::vector<Message> messages;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole batch keeps the lock short and lets a receiver post without deadlock;
        // what it posts waits for the next Deliver.
        messages.swap(m_pending);
    }
    for (const Message& message : messages) {
        GameObject* object = runtime.FindObject(message.object);
        if (!object) {
            Log::Warning("Message " + message.method + " to '" + message.object +
                         "' dropped: no active object has that name");
            continue;
        }
        // A receiver may add or destroy components of its object meanwhile.
        std::vector<Ref<Component>> components;
        for (const auto& component : object->Components()) components.emplace_back(component.get());
        bool received = false;
        const CallArgument argument(message.argument);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            // The Ref yields null once its component is gone, and a type without an invoke
            // function takes no messages.
            if (!component || !component->Type().invoke) continue;
            SafeCall(*object, message.method, [&] {
                // Accumulates, so every component is offered the message and one taker is enough
                // to avoid the warning.
                received |= component->Type().invoke(*component, message.method, argument);
            });
        }
        if (!received)
            Log::Warning("Message " + message.method + " to '" + message.object +
                         "' dropped: no component of it has that method");
    }
}

}  // namespace Engine
