#pragma once

#include <string_view>

namespace Tarvo {

/// The outcome of a rewarded video as the publisher SDK reports it.
enum class CallBackStatus : int { SUCCEED = 0, FAILURE = 1 };

/// "SUCCEED" or "FAILURE"; an empty text for any other value.
constexpr std::string_view CallBackStatusName(CallBackStatus p_status) {
    switch (p_status) {
        case CallBackStatus::SUCCEED:
            return "SUCCEED";
        case CallBackStatus::FAILURE:
            return "FAILURE";
    }
    return "";
}

}  // namespace Tarvo
