#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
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
    /// Calls the message method of that name with the text argument; false when the class has
    /// none of that name. Null for classes that declare no `Messages` list.
    bool (*receive)(Component& to, std::string_view method, const std::string& argument) = nullptr;
};

/// Finds one method in a class's `Messages` list and calls it:
///
///     template <class V>
///     static void Messages(V& v) { v("OnInitSuc", &QEXSDKCallback::OnInitSuc); }
///
/// Each listed method takes the message's text argument and returns nothing.
template <class T>
struct MessageCall {
    std::string_view method;
    T& target;
    const std::string& argument;
    bool found = false;
    void operator()(std::string_view name, void (T::*call)(const std::string&)) {
        if (found || name != method) return;
        found = true;
        (target.*call)(argument);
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
            bool (*receive)(Component&, std::string_view, const std::string&) = nullptr;
            if constexpr (HasMessages<T>)
                receive = [](Component& to, std::string_view method, const std::string& argument) {
                    MessageCall<T> call{method, static_cast<T&>(to), argument};
                    T::Messages(call);
                    return call.found;
                };
            return receive;
        }(),
    };
    return type;
}

}  // namespace Engine
