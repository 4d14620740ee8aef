/*
 * Plays one of two interface sounds on pointer down, chosen by `m_negative`.
 */
#include "game/audio/AudioClick.h"

#include "game/audio/AudioSystem.h"

namespace Tarvo {

void AudioClick::OnPointerDown(const Engine::PointerEventData&) {
    AudioSystem::PlaySFX(m_negative ? "UIBack" : "UIOk");
}

}  // namespace Tarvo
