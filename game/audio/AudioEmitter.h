#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/messaging/Handles.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo {

struct AudioMuteEvent;

/// Plays one key of the sound catalogues on its own source (once or looping, at a random
/// pitch if asked), or on the shared source when it has none. A looping emitter pauses while
/// sound effects are muted and resumes where it stopped.
class AudioEmitter : public Engine::Component, public Handles<AudioMuteEvent> {
public:
    /// The emitter's own source; none plays on `AudioSystem`'s shared source. Not owned.
    Engine::Ref<Engine::AudioSource> m_audioSource;
    std::string m_key;
    /// `Trigger` each time the component is enabled.
    bool m_playOnAwake = false;
    /// Play `m_key` looping on `m_audioSource` instead of once.
    bool m_playOnLoop = false;
    /// A pitch drawn from [`m_minPitch`, `m_maxPitch`] before each `Trigger`.
    bool m_randomPitch = false;
    float m_minPitch = 1;
    float m_maxPitch = 1;

    template <class V>
    void Fields(V& v) {
        v("m_audioSource", m_audioSource);
        v("m_key", m_key);
        v("m_playOnAwake", m_playOnAwake);
        v("m_playOnLoop", m_playOnLoop);
        v("m_randomPitch", m_randomPitch);
        v("m_minPitch", m_minPitch);
        v("m_maxPitch", m_maxPitch);
    }

    /// Plays `m_key` as the fields say.
    void Trigger();
    /// Plays `p_key` on the own source, stopping what it plays, or else on the shared one.
    void TriggerSFX(std::string_view p_key);

    void HandleEvent(const AudioMuteEvent& p_event);

    void Start() override;
    void OnEnable() override;
};

}  // namespace Tarvo
