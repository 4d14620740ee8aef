#pragma once

#include <concepts>
#include <string_view>

namespace Engine {

/// Names of an enum's values, for the JSON forms of records. Without a specialisation an enum is
/// written as its number. A specialisation lists the names in value order from 0:
///
///     template <>
///     struct Engine::EnumNames<Engine::SimulationSpace> {
///         static constexpr std::string_view names[] = {"Local", "World"};
///     };
///
/// Readers accept the name and the number either way.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = requires {
    { EnumNames<E>::names[0] } -> std::convertible_to<std::string_view>;
};

}  // namespace Engine
