/*
 * Maps a language to its name by table index.
 */
#include "game/localisation/SystemLanguage.h"

#include <iterator>

namespace Tarvo {

std::string_view LanguageName(SystemLanguage p_language) {
    constexpr auto& names = Engine::EnumNames<SystemLanguage>::names;
    // A negative value would wrap to a huge index and so get the last name.
    const auto index = static_cast<size_t>(p_language);
    return index < std::size(names) ? names[index] : names[std::size(names) - 1];
}

}  // namespace Tarvo
