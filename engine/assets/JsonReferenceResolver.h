#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class Object;

/// Turns the JSON value of a reference field into the object it names: an id inside the file
/// being loaded, or the resource name of a prefab. Readers without one refuse reference fields.
class JsonReferenceResolver {
public:
    virtual ~JsonReferenceResolver() = default;
    /// The named object (never null for a non-null value); throws `JsonError` for `field` when
    /// nothing matches.
    virtual Object& Resolve(const nlohmann::json& value, const std::string& field) const = 0;
};

}  // namespace Engine
