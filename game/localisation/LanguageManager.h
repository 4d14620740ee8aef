#pragma once

#include <string>
#include <string_view>

namespace Tarvo {

/// The texts of the device's language, by key.
class LanguageManager {
public:
    /// The text for the key; the key itself where the language has no text for it.
    static std::string GetStringForKey(std::string_view p_key);
};

}  // namespace Tarvo
