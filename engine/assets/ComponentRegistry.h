#pragma once

#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonError.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/ComponentType.h"

namespace Engine {

class Component;

/// The component classes that scene and prefab files may name, by class name ("Move",
/// "SpriteRenderer"), with how their designer fields are read. Each area registers its own
/// classes through one `Register…Components(ComponentRegistry&)` function.
class ComponentRegistry {
public:
    /// Applies a file's "fields" object onto a component of the entry's class.
    using ApplyFields = void (*)(Component& component, const nlohmann::json& fields,
                                 const std::string& path, JsonReader::Options options);

    struct Entry {
        const ComponentType* type;
        ApplyFields apply;
    };

    /// Makes `T` loadable under its class name (or `name`). Registering the same class again
    /// does nothing; a name already taken by another class is a programmer error
    /// (`std::logic_error`).
    template <class T>
    void Register(std::string name = {});

    /// The entry of that class name, or null.
    const Entry* Find(std::string_view name) const;

    /// The registry scene and prefab files are read with.
    static ComponentRegistry& Instance();

private:
    void Add(std::string name, Entry entry);

    std::map<std::string, Entry, std::less<>> m_entries;
};

template <class T>
void ComponentRegistry::Register(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "files create components without arguments");
    const ComponentType& type = ComponentTypeOf<T>();
    ApplyFields apply = [](Component& component, const nlohmann::json& fields,
                           const std::string& path, JsonReader::Options options) {
        if constexpr (HasFields<T>) {
            JsonReader::ApplyRecord(fields, static_cast<T&>(component), path, options);
        } else if (!fields.empty()) {
            throw JsonError(JsonReader::Join(path, fields.begin().key()), "unknown field");
        }
    };
    Add(name.empty() ? type.className : std::move(name), {&type, apply});
}

}  // namespace Engine
