/*
 * Turns the component's settings into calls on `AudioSystem`, which decides whether a sound may
 * play and picks the clip. The emitter itself handles the pitch of its own source and pauses a
 * looping one when the mute changes.
 */
#include "game/audio/AudioEmitter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/messaging/AudioMuteEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void AudioEmitter::Start() {
    if (m_audioSource) NotificationSystem::Subscribe(this);
}

void AudioEmitter::OnEnable() {
    if (m_playOnAwake) Trigger();
}

void AudioEmitter::Trigger() {
    Engine::AudioSource* source = m_audioSource.Get();
    if (!source) {
        AudioSystem::PlaySFX(m_key);
        return;
    }
    // The shared source was dealt with above, so its pitch is left alone. The drawn pitch stays on
    // the emitter's own source for later plays.
    if (m_randomPitch) source->SetPitch(Engine::Random::Range(m_minPitch, m_maxPitch));
    if (m_playOnLoop)
        AudioSystem::PlaySFXLoop(m_key, source);
    else
        AudioSystem::PlaySFX(m_key, source, false);
}

void AudioEmitter::TriggerSFX(std::string_view p_key) {
    if (Engine::AudioSource* source = m_audioSource.Get())
        AudioSystem::PlaySFX(p_key, source, true);
    else
        AudioSystem::PlaySFX(p_key);
}

void AudioEmitter::HandleEvent(const AudioMuteEvent&) {
    Engine::AudioSource* source = m_audioSource.Get();
    if (!source || !source->m_loop) return;
    // The event carries no state here: `MuteSFX` writes the flag before publishing, so the profile
    // already holds the new value. No profile counts as not muted.
    const UserData* user = Game::User();
    if (user && user->m_sfxMute)
        source->Pause();
    else
        source->UnPause();
}

}  // namespace Tarvo
