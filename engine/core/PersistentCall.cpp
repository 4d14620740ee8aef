/*
 * Turns a bound target, method name and fixed argument into a real call at the moment it is made.
 * Nothing is cached: the weak target is resolved and the method looked up again on each use, so a
 * removed target simply yields no receiver. When Invoke cannot go through, Problem repeats the
 * same lookups to word the warning.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr const char* kSetActive = "SetActive";

// The result is compared with CallArgument::index(): 0 means no parameter, a negative value that
// the component does not list the method.
int ParameterOf(const Component& component, const std::string& method) {
    const ComponentType& type = component.Type();
    return type.parameterOf ? type.parameterOf(method) : -1;
}

// The fixed argument as the method's parameter takes it: a whole number also serves a float.
CallArgument ArgumentFor(const CallArgument& argument, int parameter) {
    static const int kFloat = static_cast<int>(CallArgument(std::in_place_type<float>).index());
    // An int 3 for a float parameter becomes 3.0f; a float is not turned into an int, so Problem
    // reports that mismatch.
    if (parameter == kFloat)
        if (const int* whole = std::get_if<int>(&argument)) return static_cast<float>(*whole);
    return argument;
}

}  // namespace

const char* CallArgumentKindName(size_t kind) {
    // The order must match the alternatives of CallArgument, since the index picks the text.
    static constexpr const char* names[] = {"no argument", "a bool", "an int", "a float",
                                            "a text"};
    return kind < std::size(names) ? names[kind] : "an unknown kind";
}

Component* PersistentCall::Receiver() const {
    Object* object = target.Get();
    if (auto* component = dynamic_cast<Component*>(object))
        return ParameterOf(*component, method) >= 0 ? component : nullptr;
    // The first component listing the method wins, even if only a later one would accept the
    // argument's kind.
    if (auto* owner = dynamic_cast<GameObject*>(object))
        for (const auto& component : owner->Components())
            if (ParameterOf(*component, method) >= 0) return component.get();
    return nullptr;
}

GameObject* PersistentCall::ObjectToSetActive() const {
    auto* object = dynamic_cast<GameObject*>(target.Get());
    // Receiver must come up empty, so a component's own SetActive takes precedence.
    return object && method == kSetActive && !Receiver() ? object : nullptr;
}

std::string PersistentCall::Problem() const {
    Object* object = target.Get();
    if (!object) return "names no target";
    if (method.empty()) return "names no method";
    if (ObjectToSetActive()) {
        if (std::holds_alternative<bool>(argument)) return {};
        return std::string("GameObject.SetActive takes a bool, not ") +
               CallArgumentKindName(argument.index());
    }
    Component* receiver = Receiver();
    if (!receiver) {
        if (auto* component = dynamic_cast<Component*>(object))
            return component->Type().className + " has no method \"" + method + "\" to bind";
        return "no component of '" + object->Name() + "' has a method \"" + method +
               "\" to bind";
    }
    const int parameter = ParameterOf(*receiver, method);
    const size_t given = ArgumentFor(argument, parameter).index();
    if (given == static_cast<size_t>(parameter)) return {};
    const std::string name = receiver->Type().className + "." + method;
    if (parameter == 0) return name + " takes no argument";
    return name + " takes " + CallArgumentKindName(parameter) + ", not " +
           CallArgumentKindName(given);
}

void PersistentCall::Invoke() const {
    // With a non-bool argument this falls through; Receiver is null in that case, so the warning
    // follows.
    if (GameObject* object = ObjectToSetActive())
        if (const bool* active = std::get_if<bool>(&argument)) {
            object->SetActive(*active);
            return;
        }
    Component* receiver = Receiver();
    if (!receiver ||
        !receiver->Type().invoke(*receiver, method,
                                 ArgumentFor(argument, ParameterOf(*receiver, method))))
        Log::Warning("Bound call " + method + " not made: " + Problem());
}

void PersistentCall::InvokeAll(const std::vector<PersistentCall>& calls) {
    // A call may change the caller's list, which could invalidate the iteration, hence the copy.
    const std::vector<PersistentCall> copy = calls;
    for (const PersistentCall& call : copy) call.Invoke();
}

}  // namespace Engine
