/*
 * Keeps both volumes in the preferences as whole percents, clamped to 0..100 on writing and again
 * on reading, so a stored 250 reads as 100.
 */
#include "game/audio/SoundVolumes.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/Prefs.h"

namespace Tarvo {
namespace {

// Volumes already stored are found by these keys; under a changed key they would read as 100.
constexpr std::string_view kMusic = "musicVolume";
constexpr std::string_view kEffects = "effectsVolume";

int Percent(std::string_view p_key) {
    return std::clamp(Engine::Prefs::GetInt(p_key, 100), 0, 100);
}

}  // namespace

int SoundVolumes::Music() {
    return Percent(kMusic);
}

int SoundVolumes::Effects() {
    return Percent(kEffects);
}

void SoundVolumes::SetMusic(int p_percent) {
    Engine::Prefs::SetInt(kMusic, std::clamp(p_percent, 0, 100));
}

void SoundVolumes::SetEffects(int p_percent) {
    Engine::Prefs::SetInt(kEffects, std::clamp(p_percent, 0, 100));
}

}  // namespace Tarvo
