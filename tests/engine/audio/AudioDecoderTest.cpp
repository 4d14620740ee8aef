/*
 * Gives AudioDecoder sound files as bytes in memory and checks the samples, the shape or the
 * refusal that come back. WAV files are put together field by field with Put, Tag and Wav, so a
 * test can choose each header value; Ogg Vorbis files are read from the test data. Decode yields
 * the samples while Check reports the shape alone, and the two must agree on what they refuse,
 * except for damage inside a compressed stream, which Check lets pass. The last test goes the
 * other way and reads back what WavWriter wrote.
 */
#include "engine/audio/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/WavWriter.h"
#include "support/TemporaryFolder.h"

namespace {

using Engine::AudioDecoder;
using Engine::AudioFileError;
using Engine::PcmSound;
using Bytes = std::vector<uint8_t>;

// Lowest byte first, as WAV wants it whatever the machine's own order: 44100 is 0xAC44 and in
// width 4 becomes 44 AC 00 00. `width` may be at most 4, the size of `value`.
void Put(Bytes& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}
// Copies exactly four characters and no terminator, so `tag` needs at least four; "fmt " has its
// space for that reason.
void Tag(Bytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A WAV file of `tag` encoding whose data chunk holds `data` as given.
Bytes Wav(int tag, int channels, int rate, int bits, const Bytes& data) {
    Bytes out;
    Tag(out, "RIFF");
    // The size counts what follows these first 8 bytes: 36 more bytes of header, then the data.
    // The samples therefore start at byte 44.
    Put(out, uint32_t(36 + data.size()), 4);
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, uint32_t(tag), 2);
    Put(out, uint32_t(channels), 2);
    Put(out, uint32_t(rate), 4);
    // Bytes per second, then bytes per frame: 44100 Hz, 2 channels and 16 bits give 176400 and 4.
    Put(out, uint32_t(rate * channels * bits / 8), 4);
    Put(out, uint32_t(channels * bits / 8), 2);
    Put(out, uint32_t(bits), 2);
    Tag(out, "data");
    Put(out, uint32_t(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A file that cannot be opened gives no bytes instead of an error, which is why the Ogg tests
// first assert that they got some.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Returns the error's text, or an empty string when `read` succeeds. Exceptions of other types
// pass through and fail the test.
template <class Read>
std::string Refusal(Read read) {
    try {
        read();
    } catch (const AudioFileError& error) {
        return error.what();
    }
    return "";
}

TEST(AudioDecoderTest, WavEncodingsGiveTheSameSixteenBitSamples) {
    // Half scale and minus full scale, in each encoding.
    struct Case {
        int tag, bits;
        Bytes data;
    };
    float half = 0.5f, minusOne = -1.0f;
    Bytes floats(8);
    std::memcpy(floats.data(), &half, 4);
    std::memcpy(floats.data() + 4, &minusOne, 4);
    // 8-bit samples are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5 and 0x00 is -1.
    // The wider whole-number ones are signed, lowest byte first: 00 40 is 0x4000, half of 0x8000.
    const Case cases[] = {
        {1, 8, {0xC0, 0x00}},
        {1, 16, {0x00, 0x40, 0x00, 0x80}},
        {1, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}},
        {1, 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}},
        {3, 32, floats},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const PcmSound sound = AudioDecoder::Decode(Wav(c.tag, 1, 8000, c.bits, c.data));
        EXPECT_EQ(sound.sampleRate, 8000);
        EXPECT_EQ(sound.channels, 1);
        ASSERT_EQ(sound.Frames(), 2u);
        // The leeway admits scaling by 32767 as well as by 32768; likewise -1 may become -32767 or
        // -32768.
        EXPECT_NEAR(sound.samples[0], 16384, 1);
        EXPECT_LE(sound.samples[1], -32767);
    }
}

TEST(AudioDecoderTest, DamagedOrUnsupportedFilesAreRefused) {
    // 16 bytes at 4 bytes per frame make the 4 frames expected below.
    const Bytes good = Wav(1, 2, 44100, 16, Bytes(16));
    Bytes cut = good;
    cut.resize(good.size() - 3);  // the data chunk claims more than is left
    Bytes noFormat = good;
    // Byte 12 is where the "fmt " tag stands, after "RIFF", the size and "WAVE". With the tag
    // gone, the data chunk comes up while the format is still unknown.
    std::memcpy(noFormat.data() + 12, "JUNK", 4);
    const struct {
        Bytes bytes;
        const char* says;
    } cases[] = {
        {{}, "neither a WAV nor an Ogg"},
        {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, "not a RIFF WAVE"},
        {cut, "past the end"},
        {noFormat, "before the format chunk"},
        {Wav(1, 3, 44100, 16, Bytes(12)), "3 channels"},
        {Wav(1, 1, 0, 16, Bytes(4)), "sample rate 0"},
        {Wav(2, 1, 44100, 4, Bytes(4)), "not supported"},
        {Wav(1, 1, 44100, 0, Bytes(4)), "not supported"},
        {Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "Ogg Vorbis"},
    };
    // The cheap check at load refuses each of them as decoding does.
    for (const auto& c : cases) {
        const std::string decoding = Refusal([&] { AudioDecoder::Decode(c.bytes); });
        // An accepted file fails here too, as its empty text contains none of the expected words.
        EXPECT_NE(decoding.find(c.says), std::string::npos) << "got: " << decoding;
        EXPECT_EQ(Refusal([&] { AudioDecoder::Check(c.bytes); }), decoding);
    }
    EXPECT_EQ(AudioDecoder::Decode(good).Frames(), 4u);
    const AudioDecoder::Shape shape = AudioDecoder::Check(good);
    EXPECT_EQ(shape.sampleRate, 44100);
    EXPECT_EQ(shape.channels, 2);
    EXPECT_EQ(shape.frames, 4u);
}

TEST(AudioDecoderTest, OggVorbisDecodesWholeAndEveryCutOfItIsRefused) {
    const Bytes ogg = ReadFile(TARVO_AUDIO_TEST_DATA "/Tone.ogg");
    ASSERT_FALSE(ogg.empty());
    const PcmSound tone = AudioDecoder::Decode(ogg);
    EXPECT_EQ(tone.sampleRate, 22050);
    EXPECT_EQ(tone.channels, 2);
    EXPECT_EQ(tone.Frames(), 5512u);
    int peak = 0;
    for (int16_t s : tone.samples) peak = std::max(peak, std::abs(int(s)));
    // Vorbis is lossy, so the half-scale peak is matched within 800 steps only.
    EXPECT_NEAR(peak, 16384, 800);

    const AudioDecoder::Shape shape = AudioDecoder::Check(ogg);
    EXPECT_EQ(shape.sampleRate, 22050);
    EXPECT_EQ(shape.channels, 2);
    EXPECT_EQ(shape.frames, 5512u);

    // A stream cut anywhere is refused, never played short, by the check too; none reads past
    // its bytes.
    for (size_t size = 0; size < ogg.size(); size += 97) {
        const Bytes torn(ogg.begin(), ogg.begin() + ptrdiff_t(size));
        EXPECT_THROW(AudioDecoder::DecodeOgg(torn), AudioFileError) << size;
        EXPECT_THROW(AudioDecoder::Check(torn), AudioFileError) << size;
    }
}

TEST(AudioDecoderTest, DamageInsideAStreamIsFoundOnlyByDecoding) {
    Bytes ogg = ReadFile(TARVO_AUDIO_TEST_DATA "/Noise.ogg");
    ASSERT_FALSE(ogg.empty());
    EXPECT_EQ(AudioDecoder::Decode(ogg).Frames(), AudioDecoder::Check(ogg).frames);
    // A byte flipped in each page of sound but the last: headers, links and end are whole.
    const std::string_view text(reinterpret_cast<const char*>(ogg.data()), ogg.size());
    const size_t last = text.rfind("OggS");
    // The first page starts at byte 0, so searching from 4 finds the second and searching past
    // that finds the third, where the sound begins. Offsets come from the whole file, since the
    // flips are made in a copy.
    for (size_t page = text.find("OggS", text.find("OggS", 4) + 4); page < last;
         page = text.find("OggS", page + 4)) {
        Bytes torn = ogg;
        // Byte 2000 must still lie inside the page, so this needs pages longer than that.
        torn[page + 2000] ^= 0xff;
        EXPECT_NO_THROW(AudioDecoder::Check(torn)) << page;
        EXPECT_THROW(AudioDecoder::Decode(torn), AudioFileError) << page;
    }
}

TEST(AudioDecoderTest, WrittenWavReadsBack) {
    TemporaryFolder folder("wav");
    const std::string path = (folder / "mix.wav").string();
    {
        Engine::WavWriter writer(path, 48000, 2);
        const float samples[] = {0.5f, -0.5f, 2.0f, -1.0f};
        writer.Write(samples);
        writer.Write(samples);
        // Closed before the file is read back below. Two writes of two stereo frames give the four
        // counted.
        writer.Close();
        EXPECT_EQ(writer.FramesWritten(), 4u);
    }
    const PcmSound sound = AudioDecoder::Decode(ReadFile(path));
    EXPECT_EQ(sound.sampleRate, 48000);
    ASSERT_EQ(sound.Frames(), 4u);
    // 0.5 * 32767 = 16383.5, rounded up. Full scale is 32767 in both directions, so -1 becomes
    // -32767.
    EXPECT_EQ(sound.samples[0], 16384);
    EXPECT_EQ(sound.samples[2], 32767);  // clipped
    EXPECT_EQ(sound.samples[3], -32767);

    // The constructor itself has to fail when the folder does not exist, not the first write.
    EXPECT_THROW(Engine::WavWriter((folder / "no/such/folder.wav").string(), 48000, 2),
                 AudioFileError);
}

}  // namespace
