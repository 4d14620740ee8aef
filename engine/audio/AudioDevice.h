#pragma once

#include <memory>
#include <string>

namespace Engine {

/// An OpenAL Soft device with its one context: either the system's output, mixed by OpenAL's
/// own thread, or a loopback device that mixes only when `Render` asks, so that headless runs
/// and tests hear exactly what the frames played. Distances do not attenuate: the game is 2D,
/// and a source's position only pans it.
class AudioDevice {
public:
    /// Loopback devices mix 48 kHz stereo float.
    static constexpr int kLoopbackRate = 48000;

    /// Throws `std::runtime_error` when OpenAL has no loopback support.
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate = kLoopbackRate);
    /// The default output device, or null when the machine has none.
    static std::shared_ptr<AudioDevice> OpenPlayback();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const { return m_loopback; }
    int SampleRate() const { return m_sampleRate; }
    std::string Description() const;

    /// Mixes `frames` stereo frames into `out` (2 × frames floats). Loopback devices only.
    void Render(float* out, int frames);
    /// Makes this device's context the one OpenAL calls act on, if it is not already.
    void MakeCurrent();

private:
    AudioDevice(void* device, bool loopback, int sampleRate);

    void* m_device;   // ALCdevice, owned
    void* m_context;  // ALCcontext, owned
    bool m_loopback;
    int m_sampleRate;
};

}  // namespace Engine
