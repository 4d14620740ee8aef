/*
 * Turns WAV and Ogg Vorbis bytes into interleaved 16-bit samples, or only reports their shape. The
 * first four bytes pick the format. WAV goes through one chunk walk that both checking and
 * decoding use, so they accept the same files; Ogg goes through vorbisfile, fed from memory by
 * callbacks. Decoding repeats the limits itself and does not count on an earlier check.
 * `OggStream` keeps such a reader open between calls and hands out the sound in pieces.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include <vorbis/vorbisfile.h>

#include "engine/audio/AudioFileError.h"

namespace Engine {
namespace {

// Rates above this are cut to one more than it before they become `int`, so they still fail
// `CheckShape` and cannot wrap into the valid range.
constexpr int kMaxSampleRate = 192000;

// Little-endian whatever the host: 80 BB 00 00 gives 48000. The top byte is widened to unsigned
// first, since as an `int` a value of 0x80 or more would be shifted into the sign bit.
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

// NaN and infinities become silence, because `clamp` does not tame NaN and `lround` has no useful
// result for it. The rest is clamped, so 1.5 gives 32767, -1 gives -32767 and 0.5 gives 16384.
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

// Narrows one sample to 16 bits by keeping its top bits. `FindWavData` has already limited `bits`
// to 8, 16, 24 or 32, which is why the default case can assume 32.
int16_t ReadWavSample(const uint8_t* p, const WavFormat& format) {
    switch (format.bits) {
        case 8:
            // 8-bit WAV is unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
            // 32512.
            return int16_t((int(p[0]) - 128) << 8);
        case 16:
            return int16_t(Le16(p));
        case 24:
            // Skips the lowest byte: 56 34 12, which is 0x123456, gives 0x1234.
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

struct WavData {
    WavFormat format;
    // Points into the caller's bytes, so it is valid only as long as they are.
    const uint8_t* samples = nullptr;
    size_t frames = 0;
};

// The chunk walk of a WAV file: its format and where its samples are, checked against the
// bytes it has.
WavData FindWavData(std::span<const uint8_t> bytes) {
    // The size field at offset 4 is not used; bounds come from the bytes actually present.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw AudioFileError("not a RIFF WAVE file");
    WavData wav;
    WavFormat& format = wav.format;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = Le32(chunk + 4);
        const size_t body = at + 8;
        // Compared with what is left instead of adding `size` to `body`, a sum that could wrap
        // where `size_t` has 32 bits. The loop condition keeps `body` within the file.
        if (size > bytes.size() - body)
            throw AudioFileError("a chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw AudioFileError("the format chunk is too short");
            const uint8_t* f = bytes.data() + body;
            format.tag = Le16(f);
            format.channels = Le16(f + 2);
            format.sampleRate = int(std::min<uint32_t>(Le32(f + 4), kMaxSampleRate + 1));
            format.bits = Le16(f + 14);
            // An extensible header keeps the real tag in the first two bytes of its subformat, at
            // offset 24. When the chunk is too short for that, the tag stays 0xFFFE and is refused
            // below.
            if (format.tag == 0xFFFE && size >= 26) format.tag = Le16(f + 24);  // extensible
            const bool integer = format.tag == 1 && (format.bits == 8 || format.bits == 16 ||
                                                     format.bits == 24 || format.bits == 32);
            if (!integer && !(format.tag == 3 && format.bits == 32))
                throw AudioFileError("WAV encoding " + std::to_string(format.tag) + " with " +
                                     std::to_string(format.bits) + " bits is not supported");
            // Also guarantees a channel count above zero, which the frame size below is divided
            // by.
            CheckShape(format.channels, format.sampleRate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw AudioFileError("the data chunk comes before the format chunk");
            const size_t frameBytes = size_t(format.bits / 8) * size_t(format.channels);
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame,
            // make 2 frames.
            wav.frames = size / frameBytes;
            if (wav.frames > AudioDecoder::kMaxFrames)
                throw AudioFileError("the sound is longer than ten minutes");
            wav.samples = bytes.data() + body;
            return wav;
        }
        // A chunk of 5 bytes takes up 6. If the padding byte is absent at the end of the file,
        // `at` lands one past it and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw AudioFileError(haveFormat ? "there is no data chunk" : "there is no format chunk");
}

// Whether the bytes end with a whole Ogg page marked as the stream's end.
bool EndsWithLastPage(std::span<const uint8_t> bytes) {
    constexpr size_t kHeader = 27;
    constexpr uint8_t kEndOfStream = 0x04;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t page = text.rfind("OggS");
    if (page == std::string_view::npos || bytes.size() - page < kHeader) return false;
    // Byte 26 counts the segments, and the table after the header holds one length byte for each.
    // With lengths 255 and 10 the page takes 27 + 2 + 265 = 294 bytes, which must reach exactly to
    // the end of the file.
    const size_t segments = bytes[page + 26];
    if (bytes.size() - page < kHeader + segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[page + kHeader + i];
    return (bytes[page + 5] & kEndOfStream) && page + kHeader + segments + body == bytes.size();
}

/// The file's bytes as the Ogg reader's input, read and sought in place.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    // Never beyond `bytes.size()`: `Read` advances by what is left at most and `Seek` refuses
    // anything outside, so the subtraction in `Read` cannot wrap.
    size_t at;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto& stream = *static_cast<MemoryStream*>(self);
        if (size == 0) return 0;
        const size_t items = std::min(count, (stream.bytes.size() - stream.at) / size);
        if (items == 0) return 0;  // an empty span may have no data pointer
        std::memcpy(out, stream.bytes.data() + stream.at, items * size);
        stream.at += items * size;
        return items;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& stream = *static_cast<MemoryStream*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? ogg_int64_t(stream.at)
                                                      : ogg_int64_t(stream.bytes.size());
        const ogg_int64_t to = base + offset;
        if (to < 0 || to > ogg_int64_t(stream.bytes.size())) return -1;
        stream.at = size_t(to);
        return 0;
    }
    static long Tell(void* self) { return long(static_cast<MemoryStream*>(self)->at); }

    // There is no close callback because the stream only views the bytes. Seeking is provided
    // since the link count, the total length and `Rewind` depend on it.
    static constexpr ov_callbacks kCallbacks{&Read, &Seek, nullptr, &Tell};
};

/// Closes the reader however decoding ends.
struct OggVorbis {
    OggVorbis_File handle{};
    // Set only after a successful open; a failed one leaves nothing for `ov_clear` to release.
    bool open = false;
    OggVorbis() = default;
    OggVorbis(const OggVorbis&) = delete;
    OggVorbis& operator=(const OggVorbis&) = delete;
    ~OggVorbis() {
        if (open) ov_clear(&handle);
    }
};

// Opens the stream's headers and checks the first link's shape.
const vorbis_info* OpenOgg(MemoryStream& stream, OggVorbis& file) {
    // vorbisfile keeps the address of `stream` and calls back through it, so the stream must stay
    // in place and outlive `file`. Callers declare it first for that reason.
    const int opened =
        ov_open_callbacks(&stream, &file.handle, nullptr, 0, MemoryStream::kCallbacks);
    if (opened != 0)
        throw AudioFileError("not a readable Ogg Vorbis stream (error " + std::to_string(opened) +
                             ")");
    file.open = true;
    const vorbis_info* info = ov_info(&file.handle, -1);
    if (!info) throw AudioFileError("the Ogg Vorbis stream has no header");
    CheckShape(info->channels, int(std::min<long>(info->rate, kMaxSampleRate + 1)));
    return info;
}

}  // namespace

PcmSound AudioDecoder::Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes);
    throw AudioFileError("neither a WAV nor an Ogg file");
}

AudioDecoder::Shape AudioDecoder::Check(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        const WavData wav = FindWavData(bytes);
        return {wav.format.sampleRate, wav.format.channels, wav.frames};
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return CheckOgg(bytes);
    throw AudioFileError("neither a WAV nor an Ogg file");
}

PcmSound AudioDecoder::DecodeWav(std::span<const uint8_t> bytes) {
    const WavData wav = FindWavData(bytes);
    const WavFormat& format = wav.format;
    const size_t width = size_t(format.bits / 8);
    PcmSound sound{format.sampleRate, format.channels, {}};
    sound.samples.resize(wav.frames * size_t(format.channels));
    const uint8_t* p = wav.samples;
    // Channels are interleaved in the file as in the result, so one pass does: 3 frames of 24-bit
    // stereo are 6 samples, read 3 bytes apart.
    for (size_t i = 0; i < sound.samples.size(); ++i, p += width)
        sound.samples[i] = ReadWavSample(p, format);
    return sound;
}

AudioDecoder::Shape AudioDecoder::CheckOgg(std::span<const uint8_t> bytes) {
    MemoryStream stream{bytes, 0};
    OggVorbis file;
    const vorbis_info* info = OpenOgg(stream, file);
    // Headers and the stream's end are read, never its sound: every link must have the first
    // one's shape, the total must be playable and the last page whole.
    for (long link = 1; link < ov_streams(&file.handle); ++link) {
        const vorbis_info* linkInfo = ov_info(&file.handle, int(link));
        if (!linkInfo || linkInfo->channels != info->channels || linkInfo->rate != info->rate)
            throw AudioFileError("the Ogg Vorbis stream changes its channels or rate");
    }
    // The total over all links. Errors come back negative and are refused together with an empty
    // stream.
    const ogg_int64_t frames = ov_pcm_total(&file.handle, -1);
    if (frames <= 0) throw AudioFileError("the Ogg Vorbis stream holds no sound");
    if (frames > ogg_int64_t(kMaxFrames))
        throw AudioFileError("the sound is longer than ten minutes");
    if (!EndsWithLastPage(bytes)) throw AudioFileError("the Ogg Vorbis stream is cut short");
    return {int(info->rate), info->channels, size_t(frames)};
}

PcmSound AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes) {
    MemoryStream stream{bytes, 0};
    OggVorbis file;
    const vorbis_info* info = OpenOgg(stream, file);
    PcmSound sound{int(info->rate), info->channels, {}};
    char chunk[16384];
    for (;;) {
        int link = 0;
        // Asks for little-endian, two-byte, signed samples. The result is a byte count, often less
        // than the buffer holds; 0 means the end, and a negative value, a gap in the data
        // included, ends the decode.
        const long read = ov_read(&file.handle, chunk, sizeof chunk, 0, 2, 1, &link);
        if (read == 0) break;
        if (read < 0) throw AudioFileError("the Ogg Vorbis stream is damaged");
        // A chained stream may change its shape from one link to the next; a source cannot.
        const vorbis_info* linkInfo = ov_info(&file.handle, link);
        if (!linkInfo || linkInfo->channels != sound.channels || linkInfo->rate != sound.sampleRate)
            throw AudioFileError("the Ogg Vorbis stream changes its channels or rate");
        const size_t samples = size_t(read) / sizeof(int16_t);
        // Tested before the vector grows, so the limit also bounds memory. The division turns
        // interleaved samples into frames.
        if ((sound.samples.size() + samples) / size_t(sound.channels) > kMaxFrames)
            throw AudioFileError("the sound is longer than ten minutes");
        const size_t at = sound.samples.size();
        sound.samples.resize(at + samples);
        std::memcpy(sound.samples.data() + at, chunk, samples * sizeof(int16_t));
    }
    if (sound.samples.empty()) throw AudioFileError("the Ogg Vorbis stream holds no sound");
    // A stream cut short decodes as a shorter sound: its last page must be whole and end it.
    if (!EndsWithLastPage(bytes)) throw AudioFileError("the Ogg Vorbis stream is cut short");
    return sound;
}

// Lives on the heap so the stream's address, which vorbisfile holds, stays fixed. `file` comes
// second and is therefore destroyed first, while its stream still exists.
struct OggStream::Reader {
    MemoryStream stream;
    OggVorbis file;
};

OggStream::OggStream(std::span<const uint8_t> bytes) : m_reader(std::make_unique<Reader>()) {
    m_reader->stream = {bytes, 0};
    const vorbis_info* info = OpenOgg(m_reader->stream, m_reader->file);
    m_sampleRate = int(info->rate);
    m_channels = info->channels;
}

// Defined here, where `Reader` is complete, as `unique_ptr` needs to delete it.
OggStream::~OggStream() = default;

size_t OggStream::Read(int16_t* out, size_t frames) {
    const size_t frameBytes = size_t(m_channels) * sizeof(int16_t);
    size_t done = 0;
    while (done < frames) {
        int link = 0;
        // One call may return less than asked, hence the loop. The request is capped at 65536
        // bytes, or 16384 stereo frames, which keeps a large `frames` from overflowing the `int`.
        const long read = ov_read(&m_reader->file.handle, reinterpret_cast<char*>(out) + done * frameBytes,
                                  int(std::min<size_t>((frames - done) * frameBytes, 1 << 16)), 0, 2, 1, &link);
        if (read == 0) break;
        if (read < 0) throw AudioFileError("the Ogg Vorbis stream is damaged");
        const vorbis_info* linkInfo = ov_info(&m_reader->file.handle, link);
        if (!linkInfo || linkInfo->channels != m_channels || linkInfo->rate != m_sampleRate)
            throw AudioFileError("the Ogg Vorbis stream changes its channels or rate");
        done += size_t(read) / frameBytes;
    }
    return done;
}

void OggStream::Rewind() {
    // Seeks to byte 0 of the compressed data, so the next `Read` starts with the first frame, also
    // after the end was reached.
    if (ov_raw_seek(&m_reader->file.handle, 0) != 0)
        throw AudioFileError("the Ogg Vorbis stream cannot go back to its start");
}

}  // namespace Engine
