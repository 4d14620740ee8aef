/*
 * Fetches a localised sentence and fills the number into the copy it returns.
 */
#include "game/localisation/LevelNumberText.h"

#include "game/localisation/LanguageManager.h"

namespace Tarvo {

std::string LevelNumberText(std::string_view p_key, int64_t p_level) {
    constexpr std::string_view kPlaceholder = "[X]";
    std::string text = LanguageManager::GetStringForKey(p_key);
    const std::string number = std::to_string(p_level);
    // The search resumes behind the inserted digits: for level 12, a placeholder at 6 continues
    // from 8.
    for (size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + number.size()))
        text.replace(at, kPlaceholder.size(), number);
    return text;
}

}  // namespace Tarvo
