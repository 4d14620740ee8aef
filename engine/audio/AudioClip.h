#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class AudioDevice;
struct PcmSound;

/// A sound decoded once into an OpenAL buffer of the running engine's device. Shared by the
/// sources that play it; the buffer goes with the last holder. A clip loaded from a file keeps
/// the file's checked bytes and decodes them at its first play; a file damaged inside its
/// sound is then logged once, naming the file, and the clip plays as silence.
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
    /// or whose file has not come yet.
    unsigned Buffer();

private:
    explicit AudioClip(std::string name);
    void Upload(const PcmSound& sound);

    std::string m_file;
    std::string m_bytes;                    // not yet decoded
    std::filesystem::path m_comingFile;     // not yet read: `Later`'s
    std::shared_ptr<AudioDevice> m_device;  // outlives the buffer
    unsigned m_buffer = 0;
    int m_frequency = 0;
    int m_channels = 0;
    size_t m_frames = 0;
};

}  // namespace Engine
