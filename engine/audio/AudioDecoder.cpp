#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioFileError.h"

namespace Engine {
namespace {

constexpr int kMaxSampleRate = 192000;

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

void CheckShape(int channels, int sampleRate) {
    if (channels != 1 && channels != 2)
        throw AudioFileError(std::to_string(channels) +
                             " channels; only mono and stereo are played");
    if (sampleRate < 1000 || sampleRate > kMaxSampleRate)
        throw AudioFileError("sample rate " + std::to_string(sampleRate) + " Hz is out of range");
}

int16_t FromFloat(float value) {
    if (!std::isfinite(value)) return 0;
    return int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

struct WavFormat {
    int tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

int16_t ReadWavSample(const uint8_t* p, const WavFormat& format) {
    switch (format.bits) {
        case 8:
            return int16_t((int(p[0]) - 128) << 8);
        case 16:
            return int16_t(Le16(p));
        case 24:
            return int16_t(Le16(p + 1));
        default: {  // 32
            const uint32_t raw = Le32(p);
            if (format.tag == 3) {
                float value;
                std::memcpy(&value, &raw, sizeof value);
                return FromFloat(value);
            }
            return int16_t(raw >> 16);
        }
    }
}

// Whether the bytes end with a whole Ogg page marked as the stream's end.
bool EndsWithLastPage(std::span<const uint8_t> bytes) {
    constexpr size_t kHeader = 27;
    constexpr uint8_t kEndOfStream = 0x04;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t page = text.rfind("OggS");
    if (page == std::string_view::npos || bytes.size() - page < kHeader) return false;
    const size_t segments = bytes[page + 26];
    if (bytes.size() - page < kHeader + segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[page + kHeader + i];
    return (bytes[page + 5] & kEndOfStream) && page + kHeader + segments + body == bytes.size();
}

}  // namespace

PcmSound AudioDecoder::Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes);
    throw AudioFileError("neither a WAV nor an Ogg file");
}

PcmSound AudioDecoder::DecodeWav(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw AudioFileError("not a RIFF WAVE file");
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = Le32(chunk + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            throw AudioFileError("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw AudioFileError("the format chunk is too short");
            const uint8_t* f = bytes.data() + body;
            format.tag = Le16(f);
            format.channels = Le16(f + 2);
            format.sampleRate = int(std::min<uint32_t>(Le32(f + 4), kMaxSampleRate + 1));
            format.bits = Le16(f + 14);
            if (format.tag == 0xFFFE && size >= 26) format.tag = Le16(f + 24);  // extensible
            const bool integer = format.tag == 1 && (format.bits == 8 || format.bits == 16 ||
                                                     format.bits == 24 || format.bits == 32);
            if (!integer && !(format.tag == 3 && format.bits == 32))
                throw AudioFileError("WAV encoding " + std::to_string(format.tag) + " with " +
                                     std::to_string(format.bits) + " bits is not supported");
            CheckShape(format.channels, format.sampleRate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw AudioFileError("the data chunk comes before the format chunk");
            const size_t width = size_t(format.bits / 8);
            const size_t frameBytes = width * size_t(format.channels);
            const size_t frames = size / frameBytes;
            if (frames > kMaxFrames) throw AudioFileError("the sound is longer than ten minutes");
            PcmSound sound{format.sampleRate, format.channels, {}};
            sound.samples.resize(frames * size_t(format.channels));
            const uint8_t* p = bytes.data() + body;
            for (size_t i = 0; i < sound.samples.size(); ++i, p += width)
                sound.samples[i] = ReadWavSample(p, format);
            return sound;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw AudioFileError(haveFormat ? "there is no data chunk" : "there is no format chunk");
}

PcmSound AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes) {
    if (bytes.size() > size_t(INT32_MAX)) throw AudioFileError("the file is too large");
    int error = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
        stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr),
        &stb_vorbis_close);
    if (!vorbis)
        throw AudioFileError("not a readable Ogg Vorbis stream (error " + std::to_string(error) +
                             ")");
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    CheckShape(info.channels, int(std::min<unsigned>(info.sample_rate, kMaxSampleRate + 1)));
    PcmSound sound{int(info.sample_rate), info.channels, {}};
    constexpr int kChunkFrames = 4096;
    std::vector<int16_t> chunk(size_t(kChunkFrames) * size_t(info.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), info.channels, chunk.data(), int(chunk.size()));
        if (frames <= 0) break;
        if (sound.Frames() + size_t(frames) > kMaxFrames)
            throw AudioFileError("the sound is longer than ten minutes");
        sound.samples.insert(sound.samples.end(), chunk.begin(),
                             chunk.begin() + ptrdiff_t(frames) * info.channels);
    }
    if (sound.samples.empty()) throw AudioFileError("the Ogg Vorbis stream holds no sound");
    // A stream cut short decodes as a shorter sound: its last page must be whole and end it.
    if (!EndsWithLastPage(bytes)) throw AudioFileError("the Ogg Vorbis stream is cut short");
    return sound;
}

}  // namespace Engine
