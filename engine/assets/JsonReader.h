#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/assets/JsonError.h"
#include "engine/assets/JsonReferenceResolver.h"
#include "engine/assets/Resources.h"
#include "engine/core/CallArgument.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

/// Field visitor that applies a JSON object onto a record's `Fields` list: members that are
/// present replace the field's value (lists whole, nested records member by member), absent
/// ones leave it as it is. A value of the wrong kind throws `JsonError` naming the field's path.
///
/// Lenient readers (saved records) skip members the record does not declare; strict ones
/// (designer files) refuse them, so a misspelt field is an error instead of a silent default.
class JsonReader {
public:
    using Json = nlohmann::json;

    struct Options {
        bool strict = false;
        /// Resolves reference fields (`Ref<T>`); null refuses them.
        const JsonReferenceResolver* references = nullptr;
    };

    /// Reads `object` (which must be a JSON object) whose members sit at `path` in the file.
    JsonReader(const Json& object, std::string path, Options options);

    template <class F, class... Extra>
    void operator()(std::string_view name, F& field, Extra&&...) {
        if (m_options.strict) m_declared.push_back(name);
        auto member = m_object.find(name);
        if (member == m_object.end()) return;
        Read(*member, field, Join(m_path, name));
    }

    /// Applies `object` onto `record`; a strict reader first lets `allowed` members pass (the
    /// loader's own keys such as "type").
    template <class T>
    static void ApplyRecord(const Json& object, T& record, const std::string& path, Options options,
                            std::initializer_list<std::string_view> allowed = {}) {
        JsonReader reader(object, path, options);
        for (std::string_view name : allowed) reader.m_declared.push_back(name);
        record.Fields(reader);
        reader.CheckUnknown();
    }

    /// Reads one value of a field kind.
    template <class F>
    static void Read(const Json& value, F& field, const std::string& path, Options options);

    /// Throws the error for a value of the wrong kind.
    [[noreturn]] static void WrongKind(const Json& value, std::string_view expected,
                                       const std::string& path);
    static float ReadFloat(const Json& value, const std::string& path);
    static double ReadDouble(const Json& value, const std::string& path);
    static bool ReadBool(const Json& value, const std::string& path);
    static std::string ReadString(const Json& value, const std::string& path);
    /// Any integral number (3.0 included), exact over the whole 64-bit range.
    static long double ReadIntegral(const Json& value, const std::string& path);
    /// null: no argument; true/false, a whole number (int range), another number, a string.
    static CallArgument ReadCallArgument(const Json& value, const std::string& path);
    static Color ReadColor(const Json& value, const std::string& path);
    static Curve ReadCurve(const Json& value, const std::string& path);
    static Gradient ReadGradient(const Json& value, const std::string& path);
    /// `count` floats of an array of exactly that size.
    static void ReadFloats(const Json& value, float* out, size_t count, const std::string& path);
    static std::string Join(const std::string& path, std::string_view name);
    static std::string Index(const std::string& path, size_t index);

private:
    template <class F>
    void Read(const Json& value, F& field, const std::string& path) const {
        Read(value, field, path, m_options);
    }
    /// In a strict reader, refuses the first member that no field declared.
    void CheckUnknown() const;

    const Json& m_object;
    std::string m_path;
    Options m_options;
    std::vector<std::string_view> m_declared;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class F>
void JsonReader::Read(const Json& value, F& field, const std::string& path, Options options) {
    if constexpr (std::same_as<F, bool>) {
        field = ReadBool(value, path);
    } else if constexpr (std::same_as<F, std::string>) {
        field = ReadString(value, path);
    } else if constexpr (std::integral<F>) {
        long double number = ReadIntegral(value, path);
        if (number < static_cast<long double>(std::numeric_limits<F>::min()) ||
            number > static_cast<long double>(std::numeric_limits<F>::max()))
            throw JsonError(path, "number is out of range");
        field = static_cast<F>(number);
    } else if constexpr (std::same_as<F, float>) {
        field = ReadFloat(value, path);
    } else if constexpr (std::same_as<F, double>) {
        field = ReadDouble(value, path);
    } else if constexpr (std::is_enum_v<F>) {
        using Number = std::underlying_type_t<F>;
        if constexpr (NamedEnum<F>) {
            constexpr auto count = std::size(EnumNames<F>::names);
            if (value.is_string()) {
                const std::string& name = value.get_ref<const std::string&>();
                for (size_t i = 0; i < count; ++i)
                    if (EnumNames<F>::names[i] == name) {
                        field = static_cast<F>(i);
                        return;
                    }
                throw JsonError(path, "unknown name");
            }
            if constexpr (OpenNamedEnum<F>) {
                Number number{};
                Read(value, number, path, options);
                field = static_cast<F>(number);
            } else {
                long double number = ReadIntegral(value, path);
                if (number < 0 || number >= static_cast<long double>(count))
                    throw JsonError(path, "unknown value");
                field = static_cast<F>(static_cast<Number>(number));
            }
        } else {
            Number number{};
            Read(value, number, path, options);
            field = static_cast<F>(number);
        }
    } else if constexpr (std::same_as<F, CallArgument>) {
        field = ReadCallArgument(value, path);
    } else if constexpr (std::same_as<F, Color>) {
        field = ReadColor(value, path);
    } else if constexpr (std::same_as<F, Vector2> || std::same_as<F, Vector3> ||
                         std::same_as<F, Vector4>) {
        F vector;
        ReadFloats(value, &vector[0], F::length(), path);
        field = vector;
    } else if constexpr (std::same_as<F, Curve>) {
        field = ReadCurve(value, path);
    } else if constexpr (std::same_as<F, Gradient>) {
        field = ReadGradient(value, path);
    } else if constexpr (IsVector<F>::value) {
        if (!value.is_array()) WrongKind(value, "a list", path);
        F list(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            typename F::value_type element{};
            Read(value[i], element, Index(path, i), options);
            list[i] = std::move(element);
        }
        field = std::move(list);
    } else if constexpr (HasFields<F>) {
        if (!value.is_object()) WrongKind(value, "an object", path);
        ApplyRecord(value, field, path, options);
    } else if constexpr (IsRef<F>::value) {
        using Target = std::remove_pointer_t<decltype(field.Get())>;
        if (value.is_null()) {
            field = F();
            return;
        }
        if (!options.references)
            throw JsonError(path, "references to scene objects are not allowed here");
        Object& object = options.references->Resolve(value, path);
        Target* target = dynamic_cast<Target*>(&object);
        if constexpr (std::derived_from<Target, Component>) {
            // An object's id stands for its first component of the field's type.
            if (auto* owner = dynamic_cast<GameObject*>(&object); !target && owner)
                target = owner->GetComponent<Target>();
        }
        if (!target)
            throw JsonError(path, "does not name a " + PlainClassName(typeid(Target)));
        field = F(target);
    } else if constexpr (IsSharedPtr<F>::value) {
        using Target = typename F::element_type;
        if (value.is_null()) {
            field = nullptr;
            return;
        }
        std::string name = ReadString(value, path);
        std::shared_ptr<Target> asset;
        try {
            asset = Resources::Load<Target>(name);
        } catch (const std::exception& error) {
            throw JsonError(path, "asset \"" + name + "\" cannot be loaded: " + error.what());
        }
        if (!asset)
            throw JsonError(path,
                            "there is no " + PlainClassName(typeid(Target)) + " \"" + name + "\"");
        field = std::move(asset);
    } else {
        static_assert(sizeof(F) == 0, "this field kind cannot be read from JSON");
    }
}

}  // namespace Engine
