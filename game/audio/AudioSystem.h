#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioSource;
class Transform;
}  // namespace Engine

namespace Tarvo {

/// The process-wide sound-effect player, placed once and kept across scene loads: the first
/// one to wake is the instance; later ones stay inert. Its static operations play keys of the
/// sound catalogues, set the mute flags of the profile and ask for vibrations. Every play does
/// nothing without an instance, for an empty key, or while sound effects are muted.
class AudioSystem : public Engine::Component {
public:
    /// The shared source on which keys without a source of their own play. Not owned.
    Engine::Ref<Engine::AudioSource> m_sfx;

    template <class V>
    void Fields(V& v) {
        v("m_sfx", m_sfx);
    }

    /// The instance; null before the first one woke or once it is gone.
    static AudioSystem* Instance() { return _instance.Get(); }

    /// One clip of `p_key`, once on `m_sfx`, layered over what it plays.
    static void PlaySFX(std::string_view p_key);
    /// One clip of `p_key`, once on `p_source`; `p_override` stops the source first.
    static void PlaySFX(std::string_view p_key, Engine::AudioSource* p_source, bool p_override);
    /// One clip of `p_key` as `p_source`'s current clip, looping, from its start.
    static void PlaySFXLoop(std::string_view p_key, Engine::AudioSource* p_source);
    /// Sets the profile's sound-effect mute (music follows) and publishes `AudioMuteEvent`.
    /// The profile is saved at its own save points.
    static void MuteSFX(bool p_mute);
    /// Sets the profile's vibration mute and publishes `VibrationMuteEvent`.
    static void MuteVibrate(bool p_mute);
    /// A one-shot vibration at the default strength, 200 ms when `p_heavy`, else 100 ms, unless
    /// vibration is muted. On the desktop a connected controller rumbles as long.
    static void Vibrate(bool p_heavy);
    /// Moves the instance's object (and with it `m_sfx`) to the world position `p_pos`.
    static void SetPosition(Engine::Vector3 p_pos);

    void Awake() override;

private:
    /// Whether a play of `p_key` may go on: an instance, a key, sound not muted.
    static bool MayPlay(std::string_view p_key);

    static inline Engine::Ref<AudioSystem> _instance;
    /// This object's transform, cached when it became the instance; lives as long as it does.
    Engine::Transform* _transform = nullptr;
};

}  // namespace Tarvo
