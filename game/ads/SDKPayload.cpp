/*
 * Turns the SDK's JSON answers into a video status or a gift. Both readers go through
 * `ParseObject`, which tests size and nesting before parsing, and then take members as text
 * through `Member`, so that 1 and "1" reach `ParseInt` alike. An unreadable payload becomes
 * FAILURE for a video and no value for a gift.
 */
#include "game/ads/SDKPayload.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRecord.h"

namespace Tarvo {
namespace {

using nlohmann::json;

std::optional<json> ParseObject(std::string_view p_text) {
    if (p_text.size() > SDKPayload::kMaxBytes ||
        !Engine::Json::NestedWithin(p_text, SDKPayload::kMaxDepth))
        return std::nullopt;
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // is turned away by the next test.
    json document = json::parse(p_text, nullptr, false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

// A value as text: a string's own characters, anything else its JSON form (bounded by the
// depth limit). Text that is not UTF-8 is replaced, never thrown on.
std::string TextForm(const json& p_value) {
    if (p_value.is_string()) return p_value.get<std::string>();
    return p_value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> Member(const json& p_object, const char* p_key) {
    const auto found = p_object.find(p_key);
    if (found == p_object.end()) return std::nullopt;
    return TextForm(*found);
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<int> SDKPayload::ParseInt(std::string_view p_text) {
    while (!p_text.empty() && Blank(p_text.front())) p_text.remove_prefix(1);
    while (!p_text.empty() && Blank(p_text.back())) p_text.remove_suffix(1);
    // from_chars takes a minus but no plus
    if (p_text.starts_with('+')) {
        p_text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (p_text.starts_with('-')) return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), value);
    // The whole text must be used up: "1.0" or "1x" stops after the 1 and is refused. Empty text
    // is an error.
    if (error != std::errc() || end != p_text.data() + p_text.size()) return std::nullopt;
    return value;
}

CallBackStatus SDKPayload::VideoResult(std::string_view p_json) {
    const std::optional<json> document = ParseObject(p_json);
    if (!document) return CallBackStatus::FAILURE;
    const std::optional<std::string> result = Member(*document, "videoResult");
    return result && ParseInt(*result) == 1 ? CallBackStatus::SUCCEED : CallBackStatus::FAILURE;
}

std::optional<SDKPayload::Gift> SDKPayload::GiftInfo(std::string_view p_json) {
    const std::optional<json> document = ParseObject(p_json);
    if (!document) return std::nullopt;
    Gift gift;
    if (std::optional<std::string> number = Member(*document, "propNumber"))
        gift.propNumber = ParseInt(*number).value_or(0);
    // Only a missing key gives the empty text; a JSON null comes out as "null".
    gift.msg = Member(*document, "msg").value_or("");
    gift.type = Member(*document, "propType").value_or("");
    return gift;
}

}  // namespace Tarvo
