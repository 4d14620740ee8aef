#pragma once

#include <string>
#include <variant>

namespace Engine {

/// The argument of a method called by name: none, a bool, an int, a float or a text. The
/// alternatives' order is the parameter kind that `ComponentType::parameterOf` reports.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// "no argument", "a bool", "an int", "a float", "a text": for messages about a kind.
const char* CallArgumentKindName(size_t kind);

}  // namespace Engine
