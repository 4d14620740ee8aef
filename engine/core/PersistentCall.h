#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CallArgument.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;

/// A call that a scene file binds to an event (a button's click, a toggle's change, an
/// animation event): a method of the target's `Messages` list, with the fixed argument the
/// file gives, or none for a method without a parameter. Copied with its object, the target
/// remapped into the clone like any reference.
struct PersistentCall {
    /// A component, or an object standing for its first component that lists the method.
    Ref<Object> target;
    std::string method;
    CallArgument argument;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("method", method);
        v("argument", argument);
    }

    /// The component the call goes to; null when the target is gone or lists no such method.
    Component* Receiver() const;
    /// Why the call cannot be made (no target, no such method, an argument of the wrong kind);
    /// empty when it can.
    std::string Problem() const;
    /// Makes the call; when it cannot be made, logs a warning and calls nothing.
    void Invoke() const;

    /// Makes each call in order; calls added or removed meanwhile count from the next time.
    static void InvokeAll(const std::vector<PersistentCall>& calls);
};

using PersistentCallVisitor = std::function<void(const std::string& field, PersistentCall& call)>;

}  // namespace Engine
