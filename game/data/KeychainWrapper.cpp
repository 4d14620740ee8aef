/*
 * Refuses each value offered and finds none on lookup, as neither method touches any storage.
 */
#include "game/data/KeychainWrapper.h"

namespace Tarvo {

bool KeychainWrapper::SetValue(std::string_view p_value, std::string_view p_key) {
    (void)p_value, (void)p_key;
    return false;
}

std::optional<std::string> KeychainWrapper::GetValue(std::string_view p_key) {
    (void)p_key;
    return std::nullopt;
}

}  // namespace Tarvo
