/*
 * Plays a scene's music on the source beside it and sets the volume again in each `Update` from
 * the user's mute flag and the music gain, so a changed setting is heard without any event.
 * `Awake` has to find the source first; until then `UpdateMusic` does nothing.
 */
#include "game/audio/AudioClipList.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/audio/SoundVolumes.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace Tarvo {

void AudioClipList::Awake() {
    _instance = Engine::Ref<AudioClipList>(this);
    audioSource =
        Engine::Ref<Engine::AudioSource>(gameObject().GetComponent<Engine::AudioSource>());
}

void AudioClipList::UpdateMusic() {
    Engine::AudioSource* source = audioSource.Get();
    if (!source || audioClipList.empty()) return;
    source->m_clip = audioClipList[size_t(Engine::Random::Range(0, int(audioClipList.size())))];
    // At its volume from the first sample, not a frame later.
    SetVolume(*source);
    source->Play();
}

void AudioClipList::Update() {
    if (Engine::AudioSource* source = audioSource.Get()) SetVolume(*source);
}

void AudioClipList::SetVolume(Engine::AudioSource& p_source) {
    // With no user, the music counts as not muted.
    const UserData* user = Game::User();
    p_source.SetVolume(user && user->m_sfxMute ? 0.0f : SoundVolumes::MusicGain());
}

}  // namespace Tarvo
