/*
 * Holds a local copy of one profile flag, which a click flips, draws and passes to the audio
 * system before saving.
 */
#include "game/ui/Mute.h"

#include "engine/ui/Image.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace Tarvo {

void Mute::Start() {
    const UserData* user = Game::User();
    // Without a profile the button starts as not muted.
    _mute = user && (SwitchesVibration() ? user->m_vibrationMute : user->m_sfxMute);
    UpdateDisplay();
}

void Mute::SwitchMute() {
    _mute = !_mute;
    UpdateDisplay();
    if (SwitchesVibration())
        AudioSystem::MuteVibrate(_mute);
    else
        AudioSystem::MuteSFX(_mute);
    Game::SaveUser();
}

void Mute::UpdateDisplay() {
    if (Engine::Image* image = m_image.Get()) image->m_sprite = _mute ? m_off : m_on;
}

}  // namespace Tarvo
