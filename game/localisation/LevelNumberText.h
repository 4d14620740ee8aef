#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarvo {

/// The text of `p_key` in the current language with every "[X]" replaced by `p_level`: the
/// language files place a level number inside a sentence that way, where each language wants it.
std::string LevelNumberText(std::string_view p_key, int64_t p_level);

}  // namespace Tarvo
