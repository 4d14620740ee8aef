#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class AudioDevice;
class OggStream;
struct PcmSound;

/// A sound decoded once into an OpenAL buffer of the running engine's device. Shared by the
/// sources that play it; the buffer goes with the last holder. A clip loaded from a file keeps
/// the file's checked bytes and decodes them at its first play; a file damaged inside its
/// sound is then logged once, naming the file, and the clip plays as silence. A long Ogg
/// Vorbis clip (music) is streamed instead: a source playing it decodes it a piece at a time
/// (`OpenStream`), and only its compressed bytes are kept.
class AudioClip : public Asset {
public:
    /// Uploads `sound`; the device is the running engine's (`AudioEngine`).
    static std::shared_ptr<AudioClip> Create(std::string name, const PcmSound& sound);
    /// Checks `bytes` (WAV or Ogg Vorbis, `AudioDecoder::Check`) and keeps them for the first
    /// play; throws `AudioFileError` for a file that fails the check. `file` names it in logs.
    static std::shared_ptr<AudioClip> Load(std::string name, std::string file, std::string bytes);
    /// A clip whose file is still on its way (a page's music, downloaded after the game has
    /// started): silent until a play finds the file, which is then read, checked and decoded
    /// as `Load` and the first play's do; a damaged file is logged once and stays silent.
    static std::shared_ptr<AudioClip> Later(std::string name, std::filesystem::path file);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Seconds at pitch 1.
    float Length() const { return m_frequency ? float(m_frames) / float(m_frequency) : 0.0f; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }
    /// Samples per channel.
    size_t Frames() const { return m_frames; }
    /// The OpenAL buffer name, made at the first call; 0 for a sound that cannot be decoded
    /// or whose file has not come yet. A streamed clip decodes whole for it.
    unsigned Buffer();

    /// Ogg Vorbis sounds longer than this are streamed.
    static constexpr float kStreamedSeconds = 10;
    bool Streamed() const { return m_streamed; }
    /// A decoder of a streamed clip's sound from its start, reading the clip's bytes, which the
    /// clip keeps while it lives; throws `AudioFileError` when its headers cannot be read.
    std::unique_ptr<OggStream> OpenStream() const;
    /// The file it was loaded from, for logs.
    const std::string& File() const { return m_file; }

private:
    explicit AudioClip(std::string name);
    void Upload(const PcmSound& sound);

    std::string m_file;
    std::string m_bytes;                    // not yet decoded, or streamed
    bool m_streamed = false;
    std::filesystem::path m_comingFile;     // not yet read: `Later`'s
    std::shared_ptr<AudioDevice> m_device;  // outlives the buffer
    unsigned m_buffer = 0;
    int m_frequency = 0;
    int m_channels = 0;
    size_t m_frames = 0;
};

}  // namespace Engine
