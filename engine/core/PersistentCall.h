#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CallArgument.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;
class GameObject;

/// A call that a scene file binds to an event (a button's click, a toggle's change, an
/// animation event): a method of the target's `Messages` list, with the fixed argument the
/// file gives, or none for a method without a parameter. An object's "SetActive" with a bool
/// shows or hides the object itself, unless one of its components lists a "SetActive" (so
/// screens open and close from their buttons without a component of their own). Copied with its object, the target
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
    /// The object whose own "SetActive" the call makes; null when it calls a component.
    GameObject* ObjectToSetActive() const;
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
