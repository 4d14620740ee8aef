/*
 * Turns sound bytes into an OpenAL buffer, as late as the source allows. PCM already in memory is
 * uploaded at once; file bytes are checked up front and decoded when the buffer is first asked
 * for; a file that has not arrived is looked for at each request. A failed decode is logged and
 * leaves buffer name 0, which stands for silence.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <fstream>
#include <iterator>
#include <span>

#include <fmt/format.h>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/PcmSound.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name) : Asset(std::move(name)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const PcmSound& sound) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    clip->Upload(sound);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string name, std::string file, std::string bytes) {
    // Checked before the move below empties `bytes`; a file that fails leaves no clip behind.
    const AudioDecoder::Shape shape = AudioDecoder::Check(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    clip->m_file = std::move(file);
    clip->m_bytes = std::move(bytes);
    clip->m_frequency = shape.sampleRate;
    clip->m_channels = shape.channels;
    clip->m_frames = shape.frames;
    // Comes after the frequency and frame count, which `Length` divides: 528000 frames at 48000 Hz
    // give 11 seconds, so an Ogg clip of that size is streamed.
    clip->m_streamed = clip->m_bytes.starts_with("OggS") &&
                       clip->Length() > kStreamedSeconds;
    return clip;
}

std::unique_ptr<OggStream> AudioClip::OpenStream() const {
    return std::make_unique<OggStream>(
        std::span(reinterpret_cast<const uint8_t*>(m_bytes.data()), m_bytes.size()));
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string name, std::filesystem::path file) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    clip->m_file = file.string();
    clip->m_comingFile = std::move(file);
    return clip;
}

void AudioClip::Upload(const PcmSound& sound) {
    m_device = AudioEngine::SharedDevice();
    // Drops an older error, so the check after the upload speaks only of this buffer.
    alGetError();
    alGenBuffers(1, &m_buffer);
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(m_buffer, format, sound.samples.data(),
                 ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
        throw AudioFileError("OpenAL refuses the sound (" + std::to_string(sound.channels) +
                             " channels at " + std::to_string(sound.sampleRate) + " Hz)");
    }
    m_frequency = sound.sampleRate;
    m_channels = sound.channels;
    m_frames = sound.Frames();
}

unsigned AudioClip::Buffer() {
    if (!m_comingFile.empty()) {
        std::error_code error;
        // With the error code a failed lookup does not throw. The path is kept, so the next call
        // looks again.
        if (!std::filesystem::is_regular_file(m_comingFile, error)) return 0;
        std::ifstream in(m_comingFile, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Forgotten before the bytes are judged, so an empty or unreadable file is logged once.
        m_comingFile.clear();
        if (m_bytes.empty()) {
            Log::Error(fmt::format("{}: cannot be read; it plays as silence", m_file));
            return 0;
        }
    }
    if (m_bytes.empty() || m_buffer) return m_buffer;
    // A streamed clip is copied because `OpenStream` decoders read `m_bytes` in place; other clips
    // give their bytes up, so a failed decode is not tried again.
    const std::string bytes = m_streamed ? m_bytes : std::move(m_bytes);
    if (!m_streamed) m_bytes.clear();
    try {
        Upload(AudioDecoder::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    } catch (const AudioFileError& error) {
        Log::Error(fmt::format("{}: {}; it plays as silence", m_file, error.what()));
        if (m_streamed) m_bytes.clear();  // said once
    }
    return m_buffer;
}

AudioClip::~AudioClip() {
    if (!m_buffer) return;
    // A buffer name means something only to its own device, so that device's context must be
    // current for the delete.
    m_device->MakeCurrent();
    alDeleteBuffers(1, &m_buffer);
}

}  // namespace Engine
