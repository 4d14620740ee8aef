/*
 * Checks the mixer by rendering into a capture buffer and comparing samples with levels worked out
 * by hand. Clips are synthesized from a function of the frame index, played through a source, and
 * read back either by rendering an exact number of frames or by stepping whole engine frames.
 * Taking the capture empties it, so each reading covers only what was rendered since the last one.
 * The last test instead compares a streamed music file with the same file decoded whole.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmSound.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEngine;
using Engine::AudioSource;
using Engine::PcmSound;

// Clips made at the mixer's own rate play one clip frame per rendered frame at pitch 1, so the
// tests can count in frames.
constexpr int kRate = Engine::AudioDevice::kLoopbackRate;

// A stereo clip at the mixer's rate whose frame i is `value(i)` on both channels.
template <class F>
std::shared_ptr<AudioClip> Clip(size_t frames, F value) {
    PcmSound sound{kRate, 2, {}};
    for (size_t i = 0; i < frames; ++i) {
        // `value` has to stay within -1 to 1 to fit 16 bits. Rounding shifts a level by at most
        // about 0.000015, well inside the tolerances below.
        const auto s = int16_t(std::lround(value(i) * 32767.0));
        sound.samples.push_back(s);
        sound.samples.push_back(s);
    }
    return AudioClip::Create("test", sound);
}

class AudioMixerTest : public EngineTest {
protected:
    // Capture has to be on before anything renders, or there would be no samples to take.
    AudioMixerTest() { AudioEngine::SetCapture(true); }

    AudioSource& Source() {
        auto& source = Engine::GameObject::Create("Source").AddComponent<AudioSource>();
        source.m_playOnAwake = false;
        return source;
    }

    // Renders `frames` and returns the left channel.
    static std::vector<float> Left(int frames) {
        AudioEngine::Render(frames);
        const std::vector<float> both = AudioEngine::TakeCaptured();
        std::vector<float> left;
        // Samples are interleaved left, right, so every second one is the left channel.
        for (size_t i = 0; i < both.size(); i += 2) left.push_back(both[i]);
        return left;
    }

    // Frames up to the last one that is not silent.
    static size_t SoundingLength(const std::vector<float>& samples) {
        // Counting back from the end lets quiet spots inside a sound, such as a sine's zero
        // crossings, pass without shortening it; `i` is a length, so full silence gives 0.
        for (size_t i = samples.size(); i > 0; --i)
            if (std::abs(samples[i - 1]) > 1e-4f) return i;
        return 0;
    }
};

TEST_F(AudioMixerTest, OneShotLayeredOverALoopIsTheirSum) {
    // 480 frames hold exactly ten periods of 48, so the loop joins without a jump.
    auto hum = Clip(480, [](size_t i) { return 0.2 * std::sin(2 * M_PI * double(i) / 48); });
    auto hit = Clip(2000, [](size_t i) { return 0.3 * std::exp(-double(i) / 400); });
    AudioSource& source = Source();
    source.m_clip = hum;
    source.SetLoop(true);

    source.Play();
    const std::vector<float> loopAlone = Left(4000);
    // Stopping rewinds the loop, so the later mix starts in the same phase as `loopAlone` and can
    // be compared frame by frame.
    source.Stop();
    source.PlayOneShot(hit);
    const std::vector<float> hitAlone = Left(4000);
    source.Play();
    source.PlayOneShot(hit);
    const std::vector<float> both = Left(4000);

    double energy = 0;
    for (size_t i = 0; i < both.size(); ++i) {
        EXPECT_NEAR(both[i], loopAlone[i] + hitAlone[i], 1e-3) << "frame " << i;
        energy += hitAlone[i] * hitAlone[i];
    }
    // Guards against a silent one-shot, with which the sums would still match. The expected energy
    // is about 0.09 * 200 = 18.
    EXPECT_GT(energy, 1.0);
    // The loop goes on after the one-shot ended; the one-shot did not.
    EXPECT_GT(SoundingLength(loopAlone), 3990u);
    EXPECT_LT(SoundingLength(hitAlone), 3000u);
}

TEST_F(AudioMixerTest, PitchTwoPlaysAClipInHalfItsDuration) {
    auto tone = Clip(9600, [](size_t i) { return 0.4 * std::sin(2 * M_PI * double(i) / 96); });
    AudioSource& source = Source();
    source.m_clip = tone;
    source.Play();
    // The window of 12000 frames is longer than the clip, so the clip's end falls inside it and
    // the source stops by itself.
    EXPECT_NEAR(double(SoundingLength(Left(12000))), 9600, 4);
    source.SetPitch(2);
    source.Play();
    EXPECT_NEAR(double(SoundingLength(Left(12000))), 4800, 4);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioMixerTest, PauseThenResumeGoesOnWhereItStopped) {
    // Every frame of the ramp has its own level, 0.9 / 8000 or about 0.00011 above the one before,
    // so resuming even one frame off goes past the tolerance of 0.0001.
    auto ramp = Clip(8000, [](size_t i) { return 0.9 * double(i) / 8000; });
    AudioSource& source = Source();
    source.m_clip = ramp;
    source.Play();
    const std::vector<float> before = Left(3000);
    const float at = source.Time();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(SoundingLength(Left(2000)), 0u);
    EXPECT_FLOAT_EQ(source.Time(), at);
    source.UnPause();
    const std::vector<float> after = Left(3000);

    // Playing again while the clip still sounds restarts it, which gives an unbroken run to hold
    // the two halves against.
    source.Play();
    const std::vector<float> straight = Left(6000);
    // The ramp should be at 0.9 * 2999 / 8000, about 0.34, here; silence on both sides would
    // otherwise compare as equal.
    ASSERT_GT(straight[2999], 0.3f);
    for (size_t i = 0; i < 3000; ++i) {
        EXPECT_NEAR(before[i], straight[i], 1e-4) << i;
        EXPECT_NEAR(after[i], straight[3000 + i], 1e-4) << i;
    }
}

TEST_F(AudioMixerTest, PlayingAnotherClipReplacesTheOneSoundingFromItsStart) {
    auto first = Clip(kRate, [](size_t) { return 0.1; });
    auto second = Clip(kRate, [](size_t) { return 0.3; });
    AudioSource& source = Source();
    source.m_clip = first;
    source.Play();
    EXPECT_NEAR(Left(2000).back(), 0.1, 1e-3);
    source.m_clip = second;
    source.Play();
    EXPECT_NEAR(Left(1000).back(), 0.3, 1e-3);
    // The time counts from the second clip's start; carried on from the first it would be 3000
    // frames.
    EXPECT_NEAR(source.Time(), 1000.0 / kRate, 1e-3);
}

// The frames' late update applies the source's fields to its voices, looping included.
TEST_F(AudioMixerTest, ALoopGoesOnAcrossFramesAndAClipOnceEnds) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        AudioSource& source = Source();
        source.m_clip = Clip(480, [](size_t) { return 0.2; });
        source.SetLoop(loop);
        source.Play();
        Step(6);
        EXPECT_EQ(source.IsPlaying(), loop);
        // Taking the capture here also empties it, so the check after the next step sees that one
        // frame alone: sound from the loop, silence from the clip that ended.
        EXPECT_GT(SoundingLength(AudioEngine::TakeCaptured()), 0u);
        Step();
        EXPECT_EQ(SoundingLength(AudioEngine::TakeCaptured()) > 0, loop);
        // The source of the first pass would otherwise keep looping into the second.
        source.Stop();
    }
}

// A paused one-shot holds its voice: a new one-shot takes another, and both sound on resuming.
TEST_F(AudioMixerTest, APausedOneShotKeepsItsVoiceAndResumesWhereItStopped) {
    auto held = Clip(2000, [](size_t) { return 0.1; });
    auto next = Clip(kRate, [](size_t) { return 0.3; });
    AudioSource& source = Source();
    source.PlayOneShot(held);
    EXPECT_NEAR(Left(1000).back(), 0.1, 1e-3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(SoundingLength(Left(1000)), 0u);

    // The pause holds only what was sounding when it was called, so a one-shot started afterwards
    // is heard at once.
    source.PlayOneShot(next);
    EXPECT_NEAR(Left(1000).back(), 0.3, 1e-3);
    source.UnPause();
    const std::vector<float> resumed = Left(1500);
    // 0.1 + 0.3 while both sound. The two indices stand ten frames either side of the held clip's
    // end at 1000.
    EXPECT_NEAR(resumed[990], 0.4, 1e-3);  // the held one's last 1000 frames over the new one
    EXPECT_NEAR(resumed[1010], 0.3, 1e-3);
}

TEST_F(AudioMixerTest, TheSeventeenthOneShotTakesTheVoiceOfTheOldest) {
    auto oldest = Clip(kRate, [](size_t) { return 0.05; });
    auto soft = Clip(kRate, [](size_t) { return 0.02; });
    AudioSource& source = Source();
    source.PlayOneShot(oldest);
    // Starts at 1 because `oldest` already holds a voice, which makes 16 in all.
    for (size_t i = 1; i < AudioSource::kMaxOneShots; ++i) source.PlayOneShot(soft);
    EXPECT_NEAR(Left(1000).back(), 0.05 + 15 * 0.02, 1e-3);
    source.PlayOneShot(soft);
    // Replacing the oldest leaves 16 * 0.02 = 0.32. Replacing a soft one would keep 0.35, and an
    // extra voice would give 0.37.
    EXPECT_NEAR(Left(1000).back(), 16 * 0.02, 1e-3);
}

TEST_F(AudioMixerTest, AOneShotSoundsAtItsScaleOfTheVolumeAndStopsWithTheSource) {
    struct Case {
        float volume, scale, level;
    };
    // The level is 0.4 * volume * scale with the scale held between 0 and 1: 0.4 * 0.5 * 0.5 =
    // 0.1, while a scale of 3 counts as 1 and -1 as 0.
    const Case cases[] = {{1, 0.5f, 0.2f}, {0.5f, 0.5f, 0.1f}, {1, 3, 0.4f}, {1, -1, 0}};
    auto tone = Clip(kRate, [](size_t) { return 0.4; });
    AudioSource& source = Source();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.scale);
        source.SetVolume(c.volume);
        source.PlayOneShot(tone, c.scale);
        EXPECT_NEAR(Left(1000).back(), c.level, 1e-3);
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(SoundingLength(Left(1000)), 0u);
    }
}

TEST_F(AudioMixerTest, FramesRenderTheMixAtTheFrameClock) {
    AudioSource& source = Source();
    source.m_clip = Clip(kRate, [](size_t) { return 0.25; });
    source.m_playOnAwake = true;
    // The component was already enabled when `m_playOnAwake` was set, so it takes a fresh enable
    // to act on it.
    source.SetEnabled(false);
    source.SetEnabled(true);  // playOnAwake starts it
    EXPECT_TRUE(source.IsPlaying());
    const int64_t start = AudioEngine::RenderedFrames();
    Step(30);
    // 30 steps at 60 to the second make half a second of frames; with two samples to a frame, the
    // capture then holds `kRate` values.
    EXPECT_EQ(AudioEngine::RenderedFrames() - start, kRate / 2);
    EXPECT_EQ(AudioEngine::TakeCaptured().size(), size_t(kRate));
    source.SetEnabled(false);  // a disabled source stops
    EXPECT_FALSE(source.IsPlaying());
}

// Music streamed a piece at a time across frames sounds as the whole decoded track does, through
// the joins of its pieces; it stops with its source and plays again from its start.
TEST_F(AudioMixerTest, AStreamedTrackSoundsAsTheWholeOneDoes) {
    std::ifstream in(TARVO_MUSIC_TEST_FILE, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const PcmSound decoded = Engine::AudioDecoder::Decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    const std::shared_ptr<AudioClip> streamed = AudioClip::Load("music", "Track1.ogg", bytes);
    ASSERT_TRUE(streamed->Streamed());
    const std::shared_ptr<AudioClip> whole = AudioClip::Create("whole", decoded);
    ASSERT_FALSE(whole->Streamed());
    // Plays a clip from its start on a fresh source and returns the mix of both channels.
    const auto heard = [&](const std::shared_ptr<AudioClip>& clip) {
        AudioSource& source = Source();
        source.m_clip = clip;
        source.SetLoop(true);
        source.Play();
        Step(90);  // 1.5 s: pieces of 8,192 frames
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Time(), 1.5f, 0.05f);
        std::vector<float> mix = AudioEngine::TakeCaptured();
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
        Step();
        // Drops what the step after the stop rendered, so the next recording starts from an empty
        // capture.
        AudioEngine::TakeCaptured();
        return mix;
    };
    const std::vector<float> fromWhole = heard(whole);
    const std::vector<float> fromStream = heard(streamed);
    ASSERT_EQ(fromStream.size(), fromWhole.size());
    // Two silent recordings would also match, so the whole track has to be heard past its first
    // half.
    ASSERT_GT(SoundingLength(fromWhole), fromWhole.size() / 2);
    float most = 0;
    for (size_t i = 0; i < fromWhole.size(); ++i)
        most = std::max(most, std::abs(fromStream[i] - fromWhole[i]));
    EXPECT_LT(most, 1e-3f);
    // Exact equality, since the same stream decoded again from its start has to give the same
    // samples.
    EXPECT_EQ(heard(streamed), fromStream) << "played again from its start";
}

}  // namespace
