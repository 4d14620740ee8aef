#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

class AudioDevice;
struct PcmSound;

/// A sound decoded once into an OpenAL buffer of the running engine's device. Shared by the
/// sources that play it; the buffer goes with the last holder.
class AudioClip : public Asset {
public:
    /// Uploads `sound`; the device is the running engine's (`AudioEngine`).
    static std::shared_ptr<AudioClip> Create(std::string name, const PcmSound& sound);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Seconds at pitch 1.
    float Length() const { return m_frequency ? float(m_frames) / float(m_frequency) : 0.0f; }
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }
    /// Samples per channel.
    size_t Frames() const { return m_frames; }
    /// The OpenAL buffer name.
    unsigned Buffer() const { return m_buffer; }

private:
    AudioClip(std::string name, std::shared_ptr<AudioDevice> device);

    std::shared_ptr<AudioDevice> m_device;  // outlives the buffer
    unsigned m_buffer = 0;
    int m_frequency = 0;
    int m_channels = 0;
    size_t m_frames = 0;
};

}  // namespace Engine
