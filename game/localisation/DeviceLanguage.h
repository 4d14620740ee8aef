#pragma once

#include <string_view>

#include "game/localisation/SystemLanguage.h"

namespace Tarvo {

/// The device's language as the game's language enumeration.
class DeviceLanguage {
public:
    DeviceLanguage() = delete;

    /// `Engine::Application::SystemLanguage()` mapped by `FromLocale`.
    static SystemLanguage Current();

    /// A locale name ("fr", "pt_BR", "zh-Hant-TW", "de_AT.UTF-8@euro") mapped by its ISO 639
    /// language code and, for Chinese, its script or region. A language's own name ("French")
    /// is taken too. Letter case does not matter; anything else gives `Unknown`.
    static SystemLanguage FromLocale(std::string_view p_locale);
};

}  // namespace Tarvo
