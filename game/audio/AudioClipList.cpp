#include "game/audio/AudioClipList.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
    // Before the first sample: the mixer may take some of the track before the next frame.
    FollowMute(*source);
    source->Play();
}

void AudioClipList::Update() {
    if (Engine::AudioSource* source = audioSource.Get()) FollowMute(*source);
}

void AudioClipList::FollowMute(Engine::AudioSource& p_source) {
    const UserData* user = Game::User();
    p_source.SetVolume(user && user->m_sfxMute ? 0.0f : 1.0f);
}

}  // namespace Tarvo
