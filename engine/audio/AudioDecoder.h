#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/PcmSound.h"

namespace Engine {

/// Reads sound files from their bytes: RIFF WAV (8, 16, 24 or 32-bit integer or 32-bit float
/// PCM) and Ogg Vorbis, mono or stereo. Every reader throws `AudioFileError` for input it
/// cannot take; none reads past the bytes it is given or decodes more than `kMaxFrames`.
class AudioDecoder {
public:
    /// Ten minutes at 48 kHz: the longest sound the game takes.
    static constexpr size_t kMaxFrames = 10 * 60 * 48000;

    /// What a file holds, known without decoding its sound.
    struct Shape {
        int sampleRate = 0;
        int channels = 0;
        /// Samples per channel.
        size_t frames = 0;
    };

    /// The cheap check of a file: a WAV file's chunks, an Ogg stream's headers, links and its
    /// whole last page. Damage inside the sound is found only by `Decode`.
    static Shape Check(std::span<const uint8_t> bytes);
    static Shape CheckOgg(std::span<const uint8_t> bytes);

    /// WAV or Ogg Vorbis, told apart by the first bytes.
    static PcmSound Decode(std::span<const uint8_t> bytes);
    static PcmSound DecodeWav(std::span<const uint8_t> bytes);
    static PcmSound DecodeOgg(std::span<const uint8_t> bytes);
};

/// An Ogg Vorbis stream decoded a piece at a time, for a long sound played as it decodes. It
/// reads `bytes`, which must outlive it, in place.
class OggStream {
public:
    /// Throws `AudioFileError` for a stream whose headers cannot be read.
    explicit OggStream(std::span<const uint8_t> bytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    /// Decodes up to `frames` frames into `out` (interleaved 16-bit samples); fewer only where
    /// the stream ends, none at its end. Throws `AudioFileError` for damage met on the way.
    size_t Read(int16_t* out, size_t frames);
    /// Back to the stream's start.
    void Rewind();

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
    int m_sampleRate = 0;
    int m_channels = 0;
};

}  // namespace Engine
