#pragma once

#include <optional>

#include "game/localisation/SystemLanguage.h"

namespace Tarvo {

/// The language the player chose over the device's, kept in the preferences ("language", the
/// language's number; none, or a number that is no language, follows the device). The texts'
/// first look-up at each start takes it.
class LanguageChoice {
public:
    LanguageChoice() = delete;

    static std::optional<SystemLanguage> Chosen();
    /// Keeps the choice (nothing: the device's language again) and applies it at once: the
    /// language's table is loaded and `LanguageChangedEvent` published, so texts on screen show
    /// it.
    static void Choose(std::optional<SystemLanguage> p_language);
};

}  // namespace Tarvo
