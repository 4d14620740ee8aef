#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEngine;
using Engine::AudioSource;
using Engine::LogLevel;

// 1.5 s of noise at 16 kHz, mono, in two pages of sound after the headers.
std::string NoiseFile() {
    std::ifstream in(TARVO_AUDIO_TEST_DATA "/Noise.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same file with a byte of its first page of sound flipped: its headers and its last page
// are whole, so only decoding finds the damage.
std::string TornNoiseFile() {
    std::string bytes = NoiseFile();
    const size_t sound = bytes.find("OggS", bytes.find("OggS", 4) + 4);
    bytes[sound + 2000] = char(bytes[sound + 2000] ^ 0xff);
    return bytes;
}

double Energy(const std::vector<float>& samples) {
    double energy = 0;
    for (float s : samples) energy += double(s) * s;
    return energy;
}

class AudioClipTest : public EngineTest {
protected:
    AudioSource& Source(std::shared_ptr<AudioClip> clip) {
        auto& source = Engine::GameObject::Create("Source").AddComponent<AudioSource>();
        source.m_playOnAwake = false;
        source.m_clip = std::move(clip);
        return source;
    }
};

TEST_F(AudioClipTest, AFileIsCheckedAtLoadAndDecodedAtItsFirstPlay) {
    // The torn file loads: nothing of its sound is decoded yet, and its shape is known.
    const std::shared_ptr<AudioClip> torn =
        AudioClip::Load("Torn", "Audio/Torn.ogg", TornNoiseFile());
    EXPECT_EQ(torn->Frequency(), 16000);
    EXPECT_EQ(torn->Channels(), 1);
    const std::shared_ptr<AudioClip> whole =
        AudioClip::Load("Noise", "Audio/Noise.ogg", NoiseFile());
    EXPECT_EQ(whole->Frames(), 24000u);
    EXPECT_FLOAT_EQ(whole->Length(), 1.5f);
    EXPECT_TRUE(log->Lines().empty());

    AudioEngine::SetCapture(true);
    AudioSource& source = Source(whole);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    AudioEngine::Render(4800);
    EXPECT_GT(Energy(AudioEngine::TakeCaptured()), 10.0);
    EXPECT_EQ(whole->Frames(), 24000u);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AudioClipTest, ASoundDamagedInsideIsLoggedOnceNamingItsFileAndPlaysAsSilence) {
    const std::shared_ptr<AudioClip> torn =
        AudioClip::Load("Torn", "Audio/Torn.ogg", TornNoiseFile());
    AudioEngine::SetCapture(true);
    AudioSource& source = Source(torn);
    for (int i = 0; i < 3; ++i) {
        source.Play();
        source.PlayOneShot(torn);
        Step(10);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Energy(AudioEngine::TakeCaptured()), 0.0);
    EXPECT_EQ(torn->Buffer(), 0u);
    ASSERT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Error, "Audio/Torn.ogg"), 1);
    EXPECT_EQ(log->Count("plays as silence"), 1);
}

TEST_F(AudioClipTest, AClipWhoseFileComesLaterIsSilentUntilAPlayFindsIt) {
    const std::filesystem::path folder = testing::TempDir() + "/tarvo-later-clip";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::shared_ptr<AudioClip> noise = AudioClip::Later("Noise", folder / "Noise.ogg");
    const std::shared_ptr<AudioClip> torn = AudioClip::Later("Torn", folder / "Torn.ogg");
    AudioEngine::SetCapture(true);
    AudioSource& source = Source(noise);
    source.Play();
    AudioEngine::Render(4800);
    EXPECT_EQ(Energy(AudioEngine::TakeCaptured()), 0.0);
    EXPECT_EQ(noise->Buffer(), 0u);

    std::ofstream(folder / "Noise.ogg", std::ios::binary) << NoiseFile();
    std::ofstream(folder / "Torn.ogg", std::ios::binary) << TornNoiseFile();
    source.Play();
    AudioEngine::Render(4800);
    EXPECT_GT(Energy(AudioEngine::TakeCaptured()), 10.0);
    EXPECT_EQ(noise->Frames(), 24000u);
    EXPECT_TRUE(log->Lines().empty());
    // A damaged file that came is said once, naming it, and stays silent.
    EXPECT_EQ(torn->Buffer(), 0u);
    EXPECT_EQ(torn->Buffer(), 0u);
    EXPECT_EQ(log->Count(LogLevel::Error, "Torn.ogg"), 1);
    std::filesystem::remove_all(folder);
}

TEST_F(AudioClipTest, AFileFailingTheCheckIsRefusedAtLoad) {
    const std::string whole = NoiseFile();
    const std::string cases[] = {
        whole.substr(0, whole.size() / 2),  // its last page is gone
        whole.substr(0, 3000),              // cut inside its headers
        "OggS" + std::string(60, '\x9c'),
        "garbage",
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(AudioClip::Load("Bad", "Audio/Bad.ogg", bytes), Engine::AudioFileError)
            << bytes.size();
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AudioClipTest, ARunNobodyHearsOpensNoDeviceAndDecodesNothing) {
    AudioEngine::UseNoOutput();
    const std::shared_ptr<AudioClip> torn =
        AudioClip::Load("Torn", "Audio/Torn.ogg", TornNoiseFile());
    AudioSource& source = Source(torn);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(torn);
    source.Pause();
    source.UnPause();
    Step(30);
    // Nothing sounds, consistently: callers that ask see a source that is not playing.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_TRUE(AudioEngine::Silent());
    EXPECT_EQ(AudioEngine::RenderedFrames(), 0);
    EXPECT_TRUE(log->Lines().empty());
}

// The machine's device (or its absence, as on most test machines) opens beside the frames and
// is said once in the log; the first sound waits for it.
TEST_F(AudioClipTest, ThePlaybackDeviceOpensBesideTheFramesAndIsSaidOnce) {
    AudioEngine::UsePlaybackDevice();
    Engine::GameObject::Create("Ears").AddComponent<Engine::AudioListener>();
    AudioSource& source = Source(nullptr);
    Step(3);
    source.Play();
    Step(3);
    const int said = log->Count(LogLevel::Info, "No sound device") +
                     log->Count(LogLevel::Info, "Sound plays on");
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(AudioEngine::Settled());
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
