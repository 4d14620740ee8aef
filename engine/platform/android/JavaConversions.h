#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaValue.h"

namespace Engine {

class AndroidJavaObject;

/// A C++ argument as the Java value of its type: int as int, 64-bit integers as long, texts as
/// String, floating point as float, vectors as arrays, bridge objects as their handle.
template <class T>
JavaValue ToJava(T&& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::same_as<V, JavaValue>) {
        return value;
    } else if constexpr (std::same_as<V, bool>) {
        return value;
    } else if constexpr (std::integral<V> && sizeof(V) == 8) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::integral<V>) {
        return static_cast<int32_t>(value);
    } else if constexpr (std::floating_point<V>) {
        return static_cast<float>(value);
    } else if constexpr (std::convertible_to<V, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<V, std::vector<int32_t>> ||
                         std::same_as<V, std::vector<int64_t>> ||
                         std::same_as<V, std::vector<std::string>>) {
        return value;
    } else if constexpr (std::same_as<V, AndroidJavaObject>) {
        return value.Handle();
    } else {
        static_assert(sizeof(V) == 0, "this type has no Java counterpart");
    }
}

/// Throws the exception of a result that is not of the type asked for.
[[noreturn]] void ThrowWrongJavaType(const JavaValue& value, std::string_view wanted,
                                     std::string_view member);

/// A result as `R`; `void` drops it. Throws `JavaException` when its Java type differs.
template <class R>
R FromJava(JavaValue value, std::string_view member) {
    if constexpr (std::is_void_v<R>) {
        (void)value;
        (void)member;
    } else if constexpr (std::same_as<R, JavaValue>) {
        return value;
    } else if constexpr (std::same_as<R, AndroidJavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) return R(nullptr);
        if (auto* object = std::get_if<JavaObjectHandle>(&value)) return R(std::move(*object));
        ThrowWrongJavaType(value, "an object", member);
    } else {
        if (auto* typed = std::get_if<R>(&value)) return std::move(*typed);
        ThrowWrongJavaType(value, JavaTypeName(JavaValue(R{})), member);
    }
}

}  // namespace Engine
