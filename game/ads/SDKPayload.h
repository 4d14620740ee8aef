#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/ads/CallBackStatus.h"

namespace Tarvo {

/// Reads the JSON payloads of the SDK's answers. They come from outside the game: a payload
/// that is not a JSON object, longer than `kMaxBytes` or nested deeper than `kMaxDepth` is
/// not read, and nothing in it can make the reading fail.
class SDKPayload {
public:
    SDKPayload() = delete;

    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 32;

    /// SUCCEED when the payload is an object whose "videoResult", a number or a text, reads
    /// as the integer 1; FAILURE for anything else.
    static CallBackStatus VideoResult(std::string_view p_json);

    struct Gift {
        int propNumber = 0;
        std::string msg;
        std::string type;
    };
    /// The gift of an object payload: "propNumber" as an integer (0 when missing or not one),
    /// the text forms of "msg" and "propType" (empty when missing). None when the payload is
    /// not a readable object.
    static std::optional<Gift> GiftInfo(std::string_view p_json);

    /// Reads `p_text` as a 32-bit integer the way the SDK's side writes them: optional blanks
    /// around an optional sign and decimal digits. None otherwise, or out of range.
    static std::optional<int> ParseInt(std::string_view p_text);
};

}  // namespace Tarvo
