#include "engine/assets/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Engine {
namespace {

// A finite number as the JSON value of the shortest text that reads back to it exactly.
template <class T>
JsonWriter::Json Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == std::trunc(value) && std::fabs(value) < T(1e15))
        return static_cast<int64_t>(value);
    // The text is exact for `value`; as a double it prints back the same digits.
#if __cpp_lib_to_chars >= 201611L
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value);
    double reread = 0;
    std::from_chars(text, written.ptr, reread);
    return reread;
#else
    // Without floating-point to_chars (older libc++): fmt's shortest digits, read back by strtod.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
#endif
}

}  // namespace

JsonWriter::Json JsonWriter::Float(float value) {
    return Shortest(value);
}

JsonWriter::Json JsonWriter::Double(double value) {
    return Shortest(value);
}

JsonWriter::Json JsonWriter::ColorValue(const Color& color) {
    return Json::array({Float(color.r), Float(color.g), Float(color.b), Float(color.a)});
}

JsonWriter::Json JsonWriter::CurveValue(const Curve& curve) {
    Json keys = Json::array();
    for (const Keyframe& key : curve.Keys())
        keys.push_back(Json::array(
            {Float(key.time), Float(key.value), Float(key.inTangent), Float(key.outTangent)}));
    return keys;
}

JsonWriter::Json JsonWriter::GradientValue(const Gradient& gradient) {
    Json colors = Json::array();
    // The colour's own alpha is not written; the time takes the fourth place, as ReadGradient
    // expects.
    for (const Gradient::ColorKey& key : gradient.ColorKeys())
        colors.push_back(Json::array(
            {Float(key.color.r), Float(key.color.g), Float(key.color.b), Float(key.time)}));
    Json alphas = Json::array();
    for (const Gradient::AlphaKey& key : gradient.AlphaKeys())
        alphas.push_back(Json::array({Float(key.alpha), Float(key.time)}));
    Json value = Json::object();
    value["colorKeys"] = std::move(colors);
    value["alphaKeys"] = std::move(alphas);
    return value;
}

}  // namespace Engine
