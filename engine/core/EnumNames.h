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
/// Readers accept the name and the number either way, and refuse numbers without a name. An
/// enum whose code gives the other numbers a meaning ("any other value counts as ...") says so
/// with `static constexpr bool acceptsOtherNumbers = true;` in its specialisation: readers then
/// take any number of the underlying type, and writers write such a value as its number.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = requires {
    { EnumNames<E>::names[0] } -> std::convertible_to<std::string_view>;
};

template <class E>
concept OpenNamedEnum = NamedEnum<E> && requires {
    requires EnumNames<E>::acceptsOtherNumbers;
};

}  // namespace Engine
