/*
 * Checks JSON values by kind and converts them into the plain values that the Read template stores
 * in a record's fields. Numbers go through ReadDouble, ReadFloat or ReadIntegral; colours, curve
 * keys and gradient keys are short fixed-size lists that ReadFloats fills. The path is passed down
 * and extended by Join and Index, so a JsonError names the exact member. A strict reader collects
 * the declared names while the fields are visited, and CheckUnknown compares the object against
 * them afterwards.
 */
#include "engine/assets/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// JSON has no infinities or NaN; the writer spells them out.
bool SpelledNumber(const nlohmann::json& value, double& out) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "Infinity")
        out = std::numeric_limits<double>::infinity();
    else if (text == "-Infinity")
        out = -std::numeric_limits<double>::infinity();
    else if (text == "NaN")
        out = std::numeric_limits<double>::quiet_NaN();
    else
        return false;
    return true;
}

}  // namespace

JsonReader::JsonReader(const Json& object, std::string path, Options options)
    : m_object(object), m_path(std::move(path)), m_options(options) {}

// Must run after the record's Fields call, which fills m_declared; run earlier, it would refuse
// valid members. The fields present have already been assigned when this throws.
void JsonReader::CheckUnknown() const {
    if (!m_options.strict) return;
    for (const auto& member : m_object.items())
        if (std::find(m_declared.begin(), m_declared.end(), member.key()) == m_declared.end())
            throw JsonError(Join(m_path, member.key()), "unknown field");
}

void JsonReader::WrongKind(const Json& value, std::string_view expected, const std::string& path) {
    throw JsonError(path, "expected " + std::string(expected) + ", found " +
                              (value.is_number() ? "a number" : std::string(value.type_name())));
}

double JsonReader::ReadDouble(const Json& value, const std::string& path) {
    double number = 0;
    if (value.is_number()) return value.get<double>();
    if (SpelledNumber(value, number)) return number;
    WrongKind(value, "a number", path);
}

float JsonReader::ReadFloat(const Json& value, const std::string& path) {
    double number = ReadDouble(value, path);
    // The shortest text of the largest float lies a little above it; only what rounds to
    // infinity is out of range.
    float single = static_cast<float>(number);
    // 1e39 is finite as a double but infinite as a float, so it is refused. The string "Infinity"
    // passes, because number itself is not finite.
    if (std::isfinite(number) && std::isinf(single))
        throw JsonError(path, "number is out of range");
    return single;
}

CallArgument JsonReader::ReadCallArgument(const Json& value, const std::string& path) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return value.get<bool>();
    // Must come before the is_number test, which also holds for integers: 3 becomes an int, 3.0 a
    // float. Read applies the int range check.
    if (value.is_number_integer()) {
        int whole = 0;
        Read(value, whole, path, {});
        return whole;
    }
    if (value.is_number()) return ReadFloat(value, path);
    // Strings are taken as they stand, so "NaN" stays text here instead of becoming a number.
    if (value.is_string()) return value.get<std::string>();
    WrongKind(value, "null, true, false, a number or a string", path);
}

bool JsonReader::ReadBool(const Json& value, const std::string& path) {
    if (!value.is_boolean()) WrongKind(value, "true or false", path);
    return value.get<bool>();
}

std::string JsonReader::ReadString(const Json& value, const std::string& path) {
    if (!value.is_string()) WrongKind(value, "a string", path);
    return value.get<std::string>();
}

long double JsonReader::ReadIntegral(const Json& value, const std::string& path) {
    // Tested first because is_number_integer also holds for unsigned values, and one above the
    // int64_t maximum would not survive get<int64_t>.
    if (value.is_number_unsigned()) return static_cast<long double>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<long double>(value.get<int64_t>());
    if (value.is_number_float()) {
        double number = value.get<double>();
        // 3.0 equals its truncation and is accepted; 3.5 truncates to 3 and is refused. The range
        // of the target type is checked by the caller, not here.
        if (number == std::trunc(number)) return static_cast<long double>(number);
        throw JsonError(path, "expected a whole number, found a fraction");
    }
    WrongKind(value, "a whole number", path);
}

void JsonReader::ReadFloats(const Json& value, float* out, size_t count, const std::string& path) {
    // The exact size keeps the loop inside both the JSON array and the caller's buffer, which must
    // hold count floats. If a later item fails, the earlier ones are already in out, so callers
    // here pass local buffers.
    if (!value.is_array() || value.size() != count)
        WrongKind(value, "a list of " + std::to_string(count) + " numbers", path);
    for (size_t i = 0; i < count; ++i) out[i] = ReadFloat(value[i], Index(path, i));
}

Color JsonReader::ReadColor(const Json& value, const std::string& path) {
    // [r, g, b] is opaque.
    float channels[4] = {0, 0, 0, 1};
    // The length picks how many channels are read: [1, 0, 0] leaves the preset alpha of 1, while
    // [1, 0, 0, 0.5] overwrites it.
    if (value.is_array() && value.size() == 3)
        ReadFloats(value, channels, 3, path);
    else if (value.is_array() && value.size() == 4)
        ReadFloats(value, channels, 4, path);
    else
        WrongKind(value, "a colour [r, g, b] or [r, g, b, a]", path);
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Keys are handed to Curve in file order, without sorting. [0.5, 2] gives time 0.5, value 2 and
// both tangents 0; an empty list gives no keys.
Curve JsonReader::ReadCurve(const Json& value, const std::string& path) {
    if (!value.is_array()) WrongKind(value, "a list of curve keys", path);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < value.size(); ++i) {
        // [time, value] has flat tangents.
        float key[4] = {0, 0, 0, 0};
        const Json& item = value[i];
        if (item.is_array() && item.size() == 2)
            ReadFloats(item, key, 2, Index(path, i));
        else if (item.is_array() && item.size() == 4)
            ReadFloats(item, key, 4, Index(path, i));
        else
            WrongKind(item, "a key [time, value, inTangent, outTangent]", Index(path, i));
        keys.push_back({key[0], key[1], key[2], key[3]});
    }
    return Curve(std::move(keys));
}

// Either member may be absent, which leaves its key list empty. Unknown members are refused even
// for lenient readers, since no Options reach this method.
Gradient JsonReader::ReadGradient(const Json& value, const std::string& path) {
    if (!value.is_object()) WrongKind(value, "a gradient object", path);
    std::vector<Gradient::ColorKey> colors;
    std::vector<Gradient::AlphaKey> alphas;
    for (const auto& member : value.items()) {
        const std::string field = Join(path, member.key());
        const Json& keys = member.value();
        if (member.key() != "colorKeys" && member.key() != "alphaKeys")
            throw JsonError(field, "unknown field");
        if (!keys.is_array()) WrongKind(keys, "a list of keys", field);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (member.key() == "colorKeys") {
                float key[4];
                ReadFloats(keys[i], key, 4, Index(field, i));
                // A colour key is [r, g, b, time]: [1, 0, 0, 0.5] is red at time 0.5. Alpha is
                // fixed at 1 because transparency has its own keys, stored as [alpha, time].
                colors.push_back({{key[0], key[1], key[2], 1}, key[3]});
            } else {
                float key[2];
                ReadFloats(keys[i], key, 2, Index(field, i));
                alphas.push_back({key[0], key[1]});
            }
        }
    }
    return Gradient(std::move(colors), std::move(alphas));
}

std::string JsonReader::Join(const std::string& path, std::string_view name) {
    // Without this, top-level members would be reported with a leading dot.
    if (path.empty()) return std::string(name);
    std::string joined;
    joined.reserve(path.size() + 1 + name.size());
    return joined.append(path).append(".").append(name);
}

std::string JsonReader::Index(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace Engine
