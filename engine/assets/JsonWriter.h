#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"

namespace Engine {

/// Field visitor that turns a record's `Fields` list into a JSON object, members in declaration
/// order. Floats are written as the shortest text that reads back to the same float; infinities
/// and NaN, which JSON lacks, as the strings "Infinity", "-Infinity" and "NaN".
class JsonWriter {
public:
    using Json = nlohmann::ordered_json;

    template <class F, class... Extra>
    void operator()(std::string_view name, const F& field, Extra&&...) {
        m_object[std::string(name)] = Value(field);
    }

    /// The object written so far.
    Json Take() { return std::move(m_object); }

    /// The JSON form of a record with `Fields`.
    template <class T>
    static Json Record(const T& record) {
        JsonWriter writer;
        const_cast<T&>(record).Fields(writer);  // one list for reading and writing
        return writer.Take();
    }

    template <class F>
    static Json Value(const F& field);

    static Json Float(float value);
    static Json Double(double value);
    static Json ColorValue(const Color& color);
    static Json CurveValue(const Curve& curve);
    static Json GradientValue(const Gradient& gradient);

private:
    Json m_object = Json::object();
};

template <class F>
JsonWriter::Json JsonWriter::Value(const F& field) {
    if constexpr (std::same_as<F, bool> || std::same_as<F, std::string>) {
        return field;
    } else if constexpr (std::integral<F>) {
        return field;
    } else if constexpr (std::same_as<F, float>) {
        return Float(field);
    } else if constexpr (std::same_as<F, double>) {
        return Double(field);
    } else if constexpr (std::is_enum_v<F>) {
        auto number = static_cast<std::underlying_type_t<F>>(field);
        if constexpr (NamedEnum<F>) {
            constexpr auto count = std::size(EnumNames<F>::names);
            if (number >= 0 && static_cast<size_t>(number) < count)
                return std::string(EnumNames<F>::names[number]);
        }
        return number;
    } else if constexpr (std::same_as<F, Color>) {
        return ColorValue(field);
    } else if constexpr (std::same_as<F, Vector2> || std::same_as<F, Vector3> ||
                         std::same_as<F, Vector4>) {
        Json array = Json::array();
        for (int i = 0; i < F::length(); ++i) array.push_back(Float(field[i]));
        return array;
    } else if constexpr (std::same_as<F, Curve>) {
        return CurveValue(field);
    } else if constexpr (std::same_as<F, Gradient>) {
        return GradientValue(field);
    } else if constexpr (IsVector<F>::value) {
        Json array = Json::array();
        for (const typename F::value_type& element : field) array.push_back(Value(element));
        return array;
    } else if constexpr (HasFields<F>) {
        return Record(field);
    } else if constexpr (requires { typename F::element_type; } &&
                         std::derived_from<typename F::element_type, Asset>) {
        // Assets are written by resource name; one made in code has none.
        if (!field || field->ResourcePath().empty()) return nullptr;
        return field->ResourcePath();
    } else {
        static_assert(sizeof(F) == 0, "this field kind has no plain JSON form");
    }
}

}  // namespace Engine
