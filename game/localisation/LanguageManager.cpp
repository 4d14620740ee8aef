#include "game/localisation/LanguageManager.h"

namespace Tarvo {

std::string LanguageManager::GetStringForKey(std::string_view p_key) {
    return std::string(p_key);
}

}  // namespace Tarvo
