#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarvo {

/// The hook through which the profile text is offered to the platform's secure key store.
/// None of the game's platforms keeps anything there: every value is refused.
class KeychainWrapper {
public:
    KeychainWrapper() = delete;

    /// Offers `p_value` under the name `p_key`; false, as nothing is stored.
    static bool SetValue(std::string_view p_value, std::string_view p_key);
    /// The value stored under `p_key`: always none.
    static std::optional<std::string> GetValue(std::string_view p_key);
};

}  // namespace Tarvo
