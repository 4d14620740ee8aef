#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioDevice;

/// The running engine's audio output. Unless told otherwise it mixes on a loopback device at
/// the frame clock: after each frame's steps, the mix is rendered up to the frame's unscaled
/// clock, so a headless run sounds exactly as its frames played, whatever the wall clock.
/// Choose the output before the first clip or source is made (they belong to one device).
class AudioEngine {
public:
    /// The device, opened (loopback) on first use, its context made current.
    static AudioDevice& Device();
    static std::shared_ptr<AudioDevice> SharedDevice();

    /// Plays through the machine's output device, which opens on a helper thread; the first
    /// use of sound waits for it. Says in one info line which device plays, or that there is
    /// none, and then goes on as `UseNoOutput`.
    static void UsePlaybackDevice();
    /// Nobody hears this run: no device opens, sources play nothing, clips decode nothing.
    static void UseNoOutput();
    /// False while the playback device is still opening; never waits.
    static bool Settled();
    /// Whether `UseNoOutput` (or a missing output device) silenced the engine; waits for the
    /// playback device to open.
    static bool Silent();
    /// Writes the frame-clock mix to a WAV file from now on; throws `AudioFileError` when it
    /// cannot be created. Loopback only.
    static void WriteMixTo(const std::string& path);
    /// Completes the WAV file; throws `AudioFileError` when it, or any part of the mix, could
    /// not be written.
    static void FinishMix();

    /// Keeps every rendered frame for `TakeCaptured` (tests).
    static void SetCapture(bool capture);
    /// Interleaved stereo samples rendered since the last take.
    static std::vector<float> TakeCaptured();
    /// Renders `frames` now, outside the frame clock (tests, benches).
    static void Render(int frames);
    /// Frames rendered so far.
    static int64_t RenderedFrames();
};

}  // namespace Engine
