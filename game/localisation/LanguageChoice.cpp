/*
 * Keeps the player's language override in the preferences; `Choose` stores it, loads the table and
 * only then publishes, so handlers already read the new texts.
 */
#include "game/localisation/LanguageChoice.h"

#include <string_view>

#include "engine/platform/Prefs.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LanguageManager.h"
#include "game/messaging/LanguageChangedEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {
namespace {

constexpr std::string_view kKey = "language";

}  // namespace

std::optional<SystemLanguage> LanguageChoice::Chosen() {
    if (!Engine::Prefs::HasKey(kKey)) return std::nullopt;
    const int kept = Engine::Prefs::GetInt(kKey);
    // `Unknown` is the exclusive upper bound: a stored -1, or the number of `Unknown` itself,
    // counts as no choice.
    if (kept < 0 || kept >= int(SystemLanguage::Unknown)) return std::nullopt;
    return SystemLanguage(kept);
}

void LanguageChoice::Choose(std::optional<SystemLanguage> p_language) {
    if (p_language && *p_language != SystemLanguage::Unknown)
        Engine::Prefs::SetInt(kKey, int(*p_language));
    else
        Engine::Prefs::DeleteKey(kKey);
    // Read back through `Chosen`, so this takes the same path as `LanguageManager::Init`.
    LanguageManager::UseLanguage(Chosen().value_or(DeviceLanguage::Current()));
    NotificationSystem::Publish(LanguageChangedEvent{});
}

}  // namespace Tarvo
