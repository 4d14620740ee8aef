/*
 * Plays catalogue sounds through one registered object that survives scene loads, and keeps the
 * user's sound and vibration mutes. A play request passes `MayPlay`, draws a clip from `AudioDB`
 * and starts it at the effects gain. Until `Awake` has registered an instance, play requests are
 * dropped, even those that bring their own source; muting and vibrating work without one.
 */
#include "game/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Rumble.h"
#include "game/audio/AudioDB.h"
#include "game/audio/SoundVolumes.h"
#include "game/audio/Vibration.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/messaging/AudioMuteEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/VibrationMuteEvent.h"

namespace Tarvo {
namespace {

constexpr int64_t kHeavyMilliseconds = 200;
constexpr int64_t kLightMilliseconds = 100;
// A controller's motors for a break and for a ball lost.
constexpr float kLightRumble = 0.35f;
constexpr float kHeavyRumble = 0.8f;

bool SfxMuted() {
    const UserData* user = Game::User();
    return user && user->m_sfxMute;
}

}  // namespace

void AudioSystem::Awake() {
    // While one instance is alive, a further copy changes nothing: it is neither registered nor
    // kept across scene loads.
    if (_instance) return;
    _transform = &transform();
    _instance = Engine::Ref<AudioSystem>(this);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

bool AudioSystem::MayPlay(std::string_view p_key) {
    return _instance && !p_key.empty() && !SfxMuted();
}

void AudioSystem::PlaySFX(std::string_view p_key) {
    if (!MayPlay(p_key)) return;
    Engine::AudioSource* source = _instance->m_sfx.Get();
    if (!source) return;
    if (std::shared_ptr<Engine::AudioClip> clip = AudioDB::Get(p_key))
        source->PlayOneShot(clip, SoundVolumes::EffectsGain());
}

void AudioSystem::PlaySFX(std::string_view p_key, Engine::AudioSource* p_source, bool p_override) {
    if (!MayPlay(p_key) || !p_source) return;
    std::shared_ptr<Engine::AudioClip> clip = AudioDB::Get(p_key);
    if (!clip) return;
    // Stopped only once a clip is in hand, so an unknown key leaves the current sound playing.
    if (p_override) p_source->Stop();
    p_source->PlayOneShot(clip, SoundVolumes::EffectsGain());
}

void AudioSystem::PlaySFXLoop(std::string_view p_key, Engine::AudioSource* p_source) {
    if (!MayPlay(p_key) || !p_source) return;
    std::shared_ptr<Engine::AudioClip> clip = AudioDB::Get(p_key);
    if (!clip) return;
    // Takes the source over: the clip and the loop flag stay set on it after this call.
    p_source->m_clip = clip;
    p_source->SetLoop(true);
    p_source->Play(SoundVolumes::EffectsGain());
}

void AudioSystem::MuteSFX(bool p_mute) {
    // The flag is written before the event goes out, so a listener that reads it finds the new
    // state. Without a user nothing is stored, but the event is still published.
    if (UserData* user = Game::User()) user->m_sfxMute = p_mute;
    NotificationSystem::Publish(AudioMuteEvent{});
}

void AudioSystem::MuteVibrate(bool p_mute) {
    if (UserData* user = Game::User()) user->m_vibrationMute = p_mute;
    NotificationSystem::Publish(VibrationMuteEvent{});
}

void AudioSystem::Vibrate(bool p_heavy) {
    const UserData* user = Game::User();
    if (user && user->m_vibrationMute) return;
    const int64_t milliseconds = p_heavy ? kHeavyMilliseconds : kLightMilliseconds;
    Vibration::CreateOneShot(milliseconds);
    // Rumble is added on desktop only: a heavy call runs both motors at 0.8 for 200 ms, a light
    // one at 0.35 for 100 ms.
    if (Engine::Application::GetPlatform() == Engine::Application::Platform::Desktop) {
        const float strength = p_heavy ? kHeavyRumble : kLightRumble;
        Engine::Rumble::Play(strength, strength, milliseconds);
    }
}

void AudioSystem::SetPosition(Engine::Vector3 p_pos) {
    // A registered instance has its transform, because `Awake` stores that first.
    if (!_instance) return;
    _instance->_transform->SetPosition(p_pos);
}

}  // namespace Tarvo
