#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AudioClip;
class AudioDevice;
class SourceStream;

/// Plays sound at its object's place: a current clip (`Play`, looping or not) and one-shots
/// layered over it (`PlayOneShot`). Behind it are OpenAL sources of the engine's device: one
/// for the current clip and a small pool for one-shots, so frequent hits overlap instead of
/// cutting each other off. Volume, pitch and looping act on every voice at once. A streamed
/// current clip (music) is decoded as it plays, a piece at a time in `LateUpdate`.
class AudioSource : public Component {
public:
    /// One-shots sounding at once; a further one takes the place of the oldest.
    static constexpr size_t kMaxOneShots = 16;

    AudioSource();
    ~AudioSource() override;

    template <class V>
    void Fields(V& v) {
        v("m_clip", m_clip);
        v("m_volume", m_volume);
        v("m_pitch", m_pitch);
        v("m_loop", m_loop);
        v("m_playOnAwake", m_playOnAwake);
    }

    /// The current clip; null plays nothing.
    std::shared_ptr<AudioClip> m_clip;
    /// Gain of every voice, 0..1.
    float m_volume = 1;
    /// Playback rate: 2 plays an octave higher in half the time. Above 0.
    float m_pitch = 1;
    /// The current clip starts again at its end.
    bool m_loop = false;
    /// `Play` each time the component is enabled.
    bool m_playOnAwake = true;

    /// Starts the current clip from its beginning, at `volumeScale` × the volume.
    void Play(float volumeScale = 1);
    /// Plays `clip` once over whatever sounds, at `volumeScale` × the volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// Stops the current clip and every one-shot.
    void Stop();
    /// Holds every sounding voice where it is.
    void Pause();
    /// Resumes the voices `Pause` held.
    void UnPause();
    /// The current clip or a one-shot is sounding (paused ones do not count).
    bool IsPlaying() const;
    /// Position in the current clip, seconds at pitch 1.
    float Time() const;

    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetLoop(bool loop);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<AudioClip> clip;  // held while it may sound
        float volumeScale = 1;
        uint64_t started = 0;
    };

    /// Whether OpenAL sources were made; makes their device current if so.
    bool HasVoices() const;
    void EnsureDevice();
    unsigned MainSource();
    Voice& FreeOneShot();
    void Apply(Voice& voice) const;
    void ApplyAll();
    void ReleaseVoices();

    std::shared_ptr<AudioDevice> m_device;  // set with the first voice; outlives the voices
    Voice m_main;
    std::unique_ptr<SourceStream> m_stream;  // of the current clip when it is streamed
    std::vector<Voice> m_oneShots;
    uint64_t m_starts = 0;
};

}  // namespace Engine
