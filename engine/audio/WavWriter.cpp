/*
 * Streams float samples to a 16-bit PCM WAV file whose length is unknown until the end. The
 * constructor writes a header for zero data bytes, `Write` appends samples and counts their bytes,
 * and `Close` rewrites the header with the final count. Failures throw `AudioFileError`, except in
 * the destructor.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/AudioFileError.h"

namespace Engine {
namespace {

// A RIFF size field is 32 bits; the data chunk stops growing below it.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

}  // namespace

WavWriter::WavWriter(const std::string& path, int sampleRate, int channels)
    : m_path(path), m_sampleRate(sampleRate), m_channels(channels) {
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) throw AudioFileError(path + ": cannot be created: " + std::strerror(errno));
    if (!WriteHeader()) {
        std::fclose(m_file);
        m_file = nullptr;
        throw AudioFileError(path + ": cannot be written: " + std::strerror(errno));
    }
}

WavWriter::~WavWriter() {
    if (!m_file) return;
    try {
        Close();
    } catch (const AudioFileError&) {
        // Destructors do not throw; callers that care call Close.
    }
}

// Leaves the file position at the end, so samples follow the header. The RIFF size omits the first
// 8 of the 44 header bytes: 192000 data bytes give 192036.
bool WavWriter::WriteHeader() {
    uint8_t header[44] = {};
    const uint32_t data = uint32_t(m_dataBytes);
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, 36 + data);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, uint16_t(m_channels));
    Put32(header + 24, uint32_t(m_sampleRate));
    Put32(header + 28, uint32_t(m_sampleRate * m_channels * 2));
    Put16(header + 32, uint16_t(m_channels * 2));
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, data);
    return std::fseek(m_file, 0, SEEK_SET) == 0 &&
           std::fwrite(header, 1, sizeof header, m_file) == sizeof header &&
           std::fseek(m_file, 0, SEEK_END) == 0;
}

void WavWriter::Write(std::span<const float> samples) {
    if (!m_file) return;
    // Counts whole 16-bit samples; those beyond the limit are dropped without an error.
    const uint64_t room = (kMaxDataBytes - m_dataBytes) / 2;
    samples = samples.first(std::min<uint64_t>(samples.size(), room));
    std::vector<uint8_t> bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Full scale is symmetric: 1 becomes 32767 and -1 becomes -32767. A sample of -0.5 rounds
        // to -16384, stored as bytes 00 C0.
        Put16(&bytes[2 * i], uint16_t(int16_t(std::lround(v * 32767.0f))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw AudioFileError(m_path + ": cannot be written: " + std::strerror(errno));
    m_dataBytes += bytes.size();
}

void WavWriter::Close() {
    if (!m_file) return;
    std::FILE* file = m_file;
    const bool header = WriteHeader();
    // Cleared before anything can throw, so the destructor does not close the file again.
    m_file = nullptr;
    const bool flushed = std::fflush(file) == 0;
    // `fclose` stands first in the condition, so it runs even when the header or flush failed.
    if (std::fclose(file) != 0 || !flushed || !header)
        throw AudioFileError(m_path + ": cannot be written: " + std::strerror(errno));
}

}  // namespace Engine
