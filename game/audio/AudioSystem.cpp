#include "game/audio/AudioSystem.h"

namespace Tarvo {

void AudioSystem::PlaySFX(std::string_view) {}

void AudioSystem::Vibrate(bool) {}

}  // namespace Tarvo
