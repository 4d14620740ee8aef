#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

/// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
    int sampleRate = 0;
    /// 1 (mono) or 2 (stereo, left first).
    int channels = 0;
    std::vector<int16_t> samples;

    /// Samples per channel.
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

}  // namespace Engine
