#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CallArgument.h"
#include "engine/core/Object.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"

namespace Engine {

class Component;

/// Where the objects of a template hierarchy went in its clone; used to point references that
/// were inside the template at the matching part of the clone.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) { m_map[original.Id()] = &clone; }
    /// The clone of `original`, or null if it was not part of the cloned hierarchy.
    Object* Find(ObjectId original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<ObjectId, Object*, ObjectIdHash> m_map;
};

/// Collects the address of every designer field that a `Fields(V&)` list declares, in order.
struct FieldAddressCollector {
    std::vector<const void*> addresses;
    template <class F, class... Extra>
    void operator()(std::string_view, const F& field, Extra&&...) {
        addresses.push_back(&field);
    }
};

template <class T>
concept HasFields = requires(T& t, FieldAddressCollector& v) { t.Fields(v); };

template <class F>
void CopyField(F& to, const F& from, const CloneMap& map);

/// Visits the fields of the clone, copying each from the address collected on the original.
struct FieldCopier {
    const std::vector<const void*>& source;
    const CloneMap& map;
    size_t next = 0;
    template <class F, class... Extra>
    void operator()(std::string_view, F& field, Extra&&...) {
        CopyField(field, *static_cast<const F*>(source[next++]), map);
    }
};

/// Copies every field of `from`'s `Fields` list onto `to`, remapping references.
template <class T>
void CopyFields(T& to, const T& from, const CloneMap& map) {
    FieldAddressCollector collector;
    const_cast<T&>(from).Fields(collector);  // Fields is one list for reading and writing
    FieldCopier copier{collector.addresses, map};
    to.Fields(copier);
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class F>
void CopyField(F& to, const F& from, const CloneMap& map) {
    if constexpr (IsRef<F>::value) {
        using Target = std::remove_pointer_t<decltype(from.Get())>;
        Object* clone = map.Find(from.Id());
        to = clone ? F(static_cast<Target*>(clone)) : from;
    } else if constexpr (IsVector<F>::value) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyField(to[i], from[i], map);
    } else if constexpr (HasFields<F>) {
        CopyFields(to, from, map);
    } else {
        to = from;
    }
}

/// Visits the bound calls of a `Fields` list, in lists and nested records too.
struct PersistentCallFinder {
    std::string path;
    const PersistentCallVisitor& visit;

    template <class F, class... Extra>
    void operator()(std::string_view name, F& field, Extra&&...) {
        Visit(field, path.empty() ? std::string(name) : path + "." + std::string(name));
    }

    template <class F>
    void Visit(F& field, const std::string& at) const {
        if constexpr (std::is_base_of_v<PersistentCall, F>) {
            visit(at, field);
        } else if constexpr (IsVector<F>::value) {
            using Element = typename F::value_type;
            if constexpr (std::is_base_of_v<PersistentCall, Element> || HasFields<Element>)
                for (size_t i = 0; i < field.size(); ++i)
                    Visit(field[i], at + "[" + std::to_string(i) + "]");
        } else if constexpr (HasFields<F>) {
            PersistentCallFinder inner{at, visit};
            field.Fields(inner);
        }
    }
};

/// How one component class is created and cloned. One instance per class, made on first use.
struct ComponentType {
    std::type_index type;
    /// The class's own name without namespace or template arguments ("CryptoSystem").
    std::string className;
    /// A fresh, unattached component; null for classes without a default constructor.
    std::unique_ptr<Component> (*create)() = nullptr;
    /// Copies the designer fields; does nothing for classes that declare none.
    void (*copyFields)(Component& to, const Component& from, const CloneMap& map) = nullptr;
    /// Whether the class overrides `Update` / `LateUpdate`; the frame visits only those that do.
    bool updates = true;
    bool lateUpdates = true;
    /// Calls the method of that name in the class's `Messages` list when its parameter takes
    /// `argument` (a method without one takes only no argument); false when nothing was called.
    /// Null for classes that declare no `Messages` list.
    bool (*invoke)(Component& to, std::string_view method, const CallArgument& argument) = nullptr;
    /// The parameter kind (`CallArgument`'s alternative) of the listed method of that name; -1
    /// when there is none. Null for classes that declare no `Messages` list.
    int (*parameterOf)(std::string_view method) = nullptr;
    /// Visits every bound call (`PersistentCall`) among the designer fields, with its field
    /// path ("m_onClick[0]").
    void (*forEachCall)(Component& component, const PersistentCallVisitor& visit) = nullptr;
};

/// Finds one method of a class's `Messages` list by name and calls it:
///
///     template <class V>
///     static void Messages(V& v) {
///         v("OnInitSuc", &QEXSDKCallback::OnInitSuc);
///         v("Close", &GameOverController::Close);
///     }
///
/// Each listed method returns nothing and takes no argument or one bool, int, float or text
/// (`const std::string&`). Platform messages reach the methods that take a text; calls bound
/// in scene files reach any of them.
template <class T>
struct MessageCall {
    std::string_view method;
    T* target = nullptr;  // null: only looks the method up
    const CallArgument* argument = nullptr;
    int parameter = -1;  // of the method found
    bool called = false;

    void operator()(std::string_view name, void (T::*call)()) {
        if (parameter >= 0 || name != method) return;
        parameter = 0;
        if (target && std::holds_alternative<std::monostate>(*argument)) {
            (target->*call)();
            called = true;
        }
    }

    template <class P>
    void operator()(std::string_view name, void (T::*call)(P)) {
        using Argument = std::decay_t<P>;
        static_assert(std::is_same_v<Argument, bool> || std::is_same_v<Argument, int> ||
                          std::is_same_v<Argument, float> || std::is_same_v<Argument, std::string>,
                      "a listed method takes a bool, int, float or const std::string&");
        if (parameter >= 0 || name != method) return;
        parameter = static_cast<int>(CallArgument(std::in_place_type<Argument>).index());
        if (target)
            if (const Argument* value = std::get_if<Argument>(argument)) {
                (target->*call)(*value);
                called = true;
            }
    }
};

template <class T>
concept HasMessages = requires(MessageCall<T>& v) { T::Messages(v); };

// True when `T` inherits the base's do-nothing callback; a callback made private or protected
// in `T` cannot be inspected and counts as overridden.
template <class T>
concept InheritsUpdate = requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};

/// The class name of `type` without namespaces or template arguments.
std::string PlainClassName(const std::type_info& type);

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{
        typeid(T),
        PlainClassName(typeid(T)),
        []() -> std::unique_ptr<Component> {
            if constexpr (std::is_default_constructible_v<T>) return std::make_unique<T>();
            else return nullptr;
        },
        [](Component& to, const Component& from, const CloneMap& map) {
            if constexpr (HasFields<T>)
                CopyFields(static_cast<T&>(to), static_cast<const T&>(from), map);
            else (void)to, (void)from, (void)map;
        },
        !InheritsUpdate<T>,
        !InheritsLateUpdate<T>,
        [] {
            bool (*invoke)(Component&, std::string_view, const CallArgument&) = nullptr;
            if constexpr (HasMessages<T>)
                invoke = [](Component& to, std::string_view method, const CallArgument& argument) {
                    MessageCall<T> call{method, &static_cast<T&>(to), &argument};
                    T::Messages(call);
                    return call.called;
                };
            return invoke;
        }(),
        [] {
            int (*parameterOf)(std::string_view) = nullptr;
            if constexpr (HasMessages<T>)
                parameterOf = [](std::string_view method) {
                    MessageCall<T> call{method};
                    T::Messages(call);
                    return call.parameter;
                };
            return parameterOf;
        }(),
        [](Component& component, const PersistentCallVisitor& visit) {
            if constexpr (HasFields<T>) {
                PersistentCallFinder finder{{}, visit};
                static_cast<T&>(component).Fields(finder);
            } else (void)component, (void)visit;
        },
    };
    return type;
}

}  // namespace Engine
