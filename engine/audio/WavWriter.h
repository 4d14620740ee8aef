#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace Engine {

/// Streams 16-bit PCM to a WAV file. The header's sizes are written by `Close` (or the
/// destructor), so a run that ends early still leaves a file every player reads.
class WavWriter {
public:
    /// Creates the file; throws `AudioFileError` when it cannot.
    WavWriter(const std::string& path, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Appends interleaved samples in -1..1 (clipped); throws `AudioFileError` when the disk
    /// refuses them.
    void Write(std::span<const float> samples);
    /// Completes the header and closes; throws `AudioFileError` when that fails.
    void Close();

    const std::string& Path() const { return m_path; }
    uint64_t FramesWritten() const { return m_dataBytes / (2 * uint64_t(m_channels)); }

private:
    /// Writes the header with the sizes so far; false when the file refuses it.
    bool WriteHeader();

    std::string m_path;
    std::FILE* m_file = nullptr;
    int m_sampleRate;
    int m_channels;
    uint64_t m_dataBytes = 0;
};

}  // namespace Engine
