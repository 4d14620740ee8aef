/*
 * Turns the component's settings and calls into the state of OpenAL sources. The first `Play` or
 * `PlayOneShot` that is not silenced takes a share of the engine's device and makes a source;
 * until then the other methods find no device and do nothing. Source names belong to one context,
 * so `EnsureDevice` or `HasVoices` makes it current before sources are touched. `LateUpdate` then
 * pushes position, gain, pitch and looping to the voices each frame and feeds the stream, which is
 * dropped before its source is reused or deleted.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SourceStream.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

// OpenAL Soft's resampler takes pitches up to 255; below a small floor a sound never ends.
constexpr float kMinPitch = 1.0f / 64;
constexpr float kMaxPitch = 64;

// Source 0, a voice not made yet, reads as `AL_INITIAL`: neither playing nor paused, so callers
// need no check of their own.
ALint State(unsigned source) {
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Infinity gives `otherwise` just as NaN does, not the nearer bound: a volume of 1.5 becomes 1 but
// an infinite one 0, and a pitch of 0 becomes 1/64.
float Clamped(float value, float low, float high, float otherwise) {
    return std::isfinite(value) ? std::clamp(value, low, high) : otherwise;
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    ReleaseVoices();
}

bool AudioSource::HasVoices() const {
    if (!m_device) return false;
    m_device->MakeCurrent();
    return true;
}

// Callers ask `AudioEngine::Silent` first: `SharedDevice` opens a loopback device when there is
// none, even in a silenced run.
void AudioSource::EnsureDevice() {
    if (!m_device) m_device = AudioEngine::SharedDevice();
    m_device->MakeCurrent();
}

unsigned AudioSource::MainSource() {
    EnsureDevice();
    if (!m_main.source) alGenSources(1, &m_main.source);
    return m_main.source;
}

// Paused voices count as taken, or `UnPause` would lose them. The reference lasts until the next
// call, which may grow the vector and move its voices.
AudioSource::Voice& AudioSource::FreeOneShot() {
    EnsureDevice();
    for (Voice& voice : m_oneShots)
        if (State(voice.source) != AL_PLAYING && State(voice.source) != AL_PAUSED) return voice;
    if (m_oneShots.size() < kMaxOneShots) {
        Voice& voice = m_oneShots.emplace_back();
        alGenSources(1, &voice.source);
        return voice;
    }
    Voice& oldest =
        *std::min_element(m_oneShots.begin(), m_oneShots.end(),
                          [](const Voice& a, const Voice& b) { return a.started < b.started; });
    // OpenAL refuses a new buffer on a source that is playing or paused, so the voice is stopped
    // before it is handed out.
    alSourceStop(oldest.source);
    return oldest;
}

void AudioSource::Apply(Voice& voice) const {
    if (!voice.source) return;
    const Vector3 at = transform().Position();
    // The engine's z points into the screen; OpenAL's out of it.
    alSource3f(voice.source, AL_POSITION, at.x, at.y, -at.z);
    alSourcef(voice.source, AL_GAIN, Clamped(m_volume, 0, 1, 0) * voice.volumeScale);
    alSourcef(voice.source, AL_PITCH, Clamped(m_pitch, kMinPitch, kMaxPitch, 1));
}

void AudioSource::ApplyAll() {
    if (!HasVoices()) return;
    Apply(m_main);
    // A stream loops by decoding its start again.
    if (m_main.source)
        alSourcei(m_main.source, AL_LOOPING, m_loop && !m_stream ? AL_TRUE : AL_FALSE);
    for (Voice& voice : m_oneShots) Apply(voice);
}

void AudioSource::Play(float volumeScale) {
    if (AudioEngine::Silent()) return;
    const unsigned source = MainSource();
    // The old stream's destructor stops this same source and empties its queue, so it must run
    // before the new sound is set up.
    m_stream.reset();
    alSourceStop(source);
    m_main.clip = m_clip;
    m_main.volumeScale = volumeScale;
    m_main.started = ++m_starts;
    const bool streamed = m_clip && m_clip->Streamed();
    // Buffer 0 also clears the source for a stream, since OpenAL does not queue buffers on a
    // source that holds a static one.
    alSourcei(source, AL_BUFFER, m_clip && !streamed ? ALint(m_clip->Buffer()) : 0);
    alSourcei(source, AL_LOOPING, m_loop && !streamed ? AL_TRUE : AL_FALSE);
    Apply(m_main);
    if (streamed)
        m_stream = std::make_unique<SourceStream>(source, m_clip, m_loop);
    else if (m_clip)
        alSourcePlay(source);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || AudioEngine::Silent()) return;
    Voice& voice = FreeOneShot();
    voice.clip = clip;
    voice.volumeScale = Clamped(volumeScale, 0, 1, 0);
    voice.started = ++m_starts;
    alSourcei(voice.source, AL_BUFFER, ALint(clip->Buffer()));
    Apply(voice);
    alSourcePlay(voice.source);
}

void AudioSource::Stop() {
    if (!HasVoices()) return;
    m_stream.reset();
    if (m_main.source) alSourceStop(m_main.source);
    for (Voice& voice : m_oneShots) alSourceStop(voice.source);
}

void AudioSource::Pause() {
    if (!HasVoices()) return;
    if (State(m_main.source) == AL_PLAYING) alSourcePause(m_main.source);
    for (Voice& voice : m_oneShots)
        if (State(voice.source) == AL_PLAYING) alSourcePause(voice.source);
}

// The check for paused matters: `alSourcePlay` on a voice that has ended would start it again from
// its beginning.
void AudioSource::UnPause() {
    if (!HasVoices()) return;
    if (State(m_main.source) == AL_PAUSED) alSourcePlay(m_main.source);
    for (Voice& voice : m_oneShots)
        if (State(voice.source) == AL_PAUSED) alSourcePlay(voice.source);
}

bool AudioSource::IsPlaying() const {
    if (!HasVoices()) return false;
    if (State(m_main.source) == AL_PLAYING) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [](const Voice& voice) { return State(voice.source) == AL_PLAYING; });
}

float AudioSource::Time() const {
    if (!m_main.source || !HasVoices()) return 0;
    if (m_stream) return m_stream->Time();
    ALfloat seconds = 0;
    alGetSourcef(m_main.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume;
    ApplyAll();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    ApplyAll();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    ApplyAll();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::LateUpdate() {
    // Also makes the device current, which the stream's `Update` relies on.
    ApplyAll();
    if (m_stream) m_stream->Update(m_loop);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

void AudioSource::ReleaseVoices() {
    if (!HasVoices()) return;
    m_stream.reset();
    // Sources go before the voices drop their clips, because OpenAL does not delete a buffer that
    // a source still holds.
    if (m_main.source) alDeleteSources(1, &m_main.source);
    for (Voice& voice : m_oneShots) alDeleteSources(1, &voice.source);
    m_main = {};
    m_oneShots.clear();
    m_device.reset();
}

}  // namespace Engine
