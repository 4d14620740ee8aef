/*
 * Checks how a sound key becomes a playing clip, and how the mute flags, emitters, music and
 * vibration act on it. Most tests store clips and write a catalogue, place an AudioSystem, trigger
 * a sound and then read the state of the AudioSource. The catalogue, the current AudioSystem and
 * the user's mute flags are reached through static calls, so the order of steps within a test
 * matters. Playback time and the music volume move on only with Step, which is why some checks
 * come before it and others after.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AudioTestScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Rumble.h"
#include "game/audio/AudioClipList.h"
#include "game/audio/AudioDB.h"
#include "game/audio/AudioEmitter.h"
#include "game/audio/AudioSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace {

using Engine::AudioSource;
using Tarvo::AudioDB;
using Tarvo::AudioSystem;

class AudioSystemTest : public AudioTestScene {};

TEST_F(AudioSystemTest, FirstCatalogueByNameDecidesAndFirstRowWithin) {
    Store("Audio/A1", Clip("A1"));
    Store("Audio/B1", Clip("B1"));
    WriteCatalogue("b", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/B1"]},
                            {"m_key": "UIOk", "m_clipList": ["Audio/B1"]}])");
    WriteCatalogue("A", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/A1"]},
                            {"m_key": "UIBack", "m_clipList": []},
                            {"m_key": "UIBack", "m_clipList": ["Audio/A1"]},
                            {"m_key": "Twice", "m_clipList": ["Audio/A1"]},
                            {"m_key": "Twice", "m_clipList": ["Audio/B1"]}])");
    WriteCatalogue("C", R"([{"m_key": "UIBack", "m_clipList": ["Audio/B1"]}])");
    EXPECT_FALSE(AudioDB::Loaded());
    // A row's clip is drawn at random, so one lookup proves little. If the two "Twice" rows were
    // pooled and drawn evenly, five lookups would all give A1 only once in 32 runs.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(AudioDB::Get("LaserHit")->Name(), "A1");  // "A" before "b", though 'b' > 'C'
        EXPECT_EQ(AudioDB::Get("Twice")->Name(), "A1");
    }
    EXPECT_FALSE(AudioDB::Get("UIBack"));  // the first row has no clips; later rows and "C" wait
    EXPECT_EQ(AudioDB::Get("UIOk")->Name(), "B1");
    // Keys match by exact case, unlike catalogue names, whose order looks past case first.
    EXPECT_FALSE(AudioDB::Get("laserhit"));
    EXPECT_FALSE(AudioDB::Get("Missing"));
    ASSERT_EQ(AudioDB::Catalogues().size(), 3u);
    // The order is A, b, C. Sorting by character code would give A, C, b and put "C" at index 1.
    EXPECT_EQ(AudioDB::Catalogues()[1]->Name(), "b");
}

TEST_F(AudioSystemTest, EveryClipOfARowAndEveryMusicTrackIsDrawn) {
    for (const char* name : {"Audio/A", "Audio/B", "Audio/C"}) Store(name, Clip(name));
    WriteCatalogue("Sounds",
                   R"([{"m_key": "LaserHit", "m_clipList": ["Audio/A", "Audio/B", "Audio/C"]}])");
    std::set<std::string> drawn;
    // With even draws, one given clip of the three stays undrawn with a chance of (2/3)^60, about
    // 3 in 10^11, so a missing name means that it cannot be drawn.
    for (int i = 0; i < 60; ++i) drawn.insert(AudioDB::Get("LaserHit")->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"Audio/A", "Audio/B", "Audio/C"}));

    AudioSource& source = Source("Camera");
    auto& music = source.gameObject().AddComponent<Tarvo::AudioClipList>();
    music.audioClipList = {Clip("One"), Clip("Two")};
    std::set<std::string> played;
    for (int i = 0; i < 40; ++i) {
        // UpdateMusic puts the drawn track into the source on its own object, so m_clip tells
        // which one was chosen.
        music.UpdateMusic();
        played.insert(source.m_clip->Name());
    }
    EXPECT_EQ(played, (std::set<std::string>{"One", "Two"}));
}

TEST_F(AudioSystemTest, CatalogueNamesSortAsAPersonReadsThem) {
    // Case counts only as a tie-break, with the small letter first ("a" before "A"), and a prefix
    // comes before the longer name. Digits compare one by one and not as numbers, so "c10" stands
    // before "C2".
    const std::vector<std::string> sorted = {"a", "A", "alpha", "Beta", "beta2", "c10", "C2"};
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(AudioDB::NameBefore(sorted[i], sorted[i + 1]))
            << sorted[i] << " < " << sorted[i + 1];
        EXPECT_FALSE(AudioDB::NameBefore(sorted[i + 1], sorted[i])) << sorted[i + 1];
    }
    // Equal names are not before each other, as std::sort requires of a comparison.
    EXPECT_FALSE(AudioDB::NameBefore("same", "same"));
}

TEST_F(AudioSystemTest, PlaysAreGuardedByInstanceKeyAndMute) {
    Store("Audio/Hit", Clip("Hit"));
    WriteCatalogue("Sounds", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/Hit"]}])");
    AudioSource& own = Source();

    // No AudioSystem: nothing plays, not even on the caller's source.
    AudioSystem::PlaySFX("LaserHit", &own, false);
    AudioSystem::PlaySFXLoop("LaserHit", &own);
    AudioSystem::SetPosition({1, 2, 3});
    EXPECT_FALSE(own.IsPlaying());

    // Placed only now, because the calls above must run without an instance.
    AudioSource& shared = PlaceAudioSystem();
    AudioSystem::PlaySFX("");
    EXPECT_FALSE(AudioDB::Loaded());  // an empty key never reaches the catalogues
    Tarvo::Game::User()->m_sfxMute = true;
    AudioSystem::PlaySFX("LaserHit");
    AudioSystem::PlaySFX("LaserHit", &own, false);
    EXPECT_FALSE(shared.IsPlaying());
    EXPECT_FALSE(own.IsPlaying());
    // The sound is still muted here; the check is that a call with a null source returns.
    AudioSystem::PlaySFX("LaserHit", nullptr, false);

    Tarvo::Game::User()->m_sfxMute = false;
    AudioSystem::PlaySFX("LaserHit");
    EXPECT_TRUE(shared.IsPlaying());
    AudioSystem::SetPosition({1, 2, 3});
    EXPECT_EQ(shared.transform().Position(), Engine::Vector3(1, 2, 3));
}

TEST_F(AudioSystemTest, ALaterAudioSystemStaysInert) {
    Store("Audio/Hit", Clip("Hit"));
    WriteCatalogue("Sounds", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/Hit"]}])");
    AudioSource& first = PlaceAudioSystem();
    AudioSource& later = PlaceAudioSystem();
    // The first system placed remains the instance, and a play by key goes to its source alone.
    EXPECT_EQ(AudioSystem::Instance(), first.gameObject().GetComponent<AudioSystem>());
    AudioSystem::PlaySFX("LaserHit");
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(later.IsPlaying());
}

TEST_F(AudioSystemTest, MutingPausesLoopingEmittersOnlyAndResumesWhereTheyStopped) {
    // Ten times the default 4800 frames, so that the one-shot is still sounding when the mute is
    // checked.
    Store("Audio/Hum", Clip("Hum", 48000));
    WriteCatalogue("Sounds", R"([{"m_key": "Hum", "m_clipList": ["Audio/Hum"]}])");
    PlaceAudioSystem();
    const auto emitter = [&](const char* name,
                             bool loop) -> std::pair<Tarvo::AudioEmitter*, AudioSource*> {
        AudioSource& source = Source(name);
        auto& e = source.gameObject().AddComponent<Tarvo::AudioEmitter>();
        e.m_audioSource = Engine::Ref<AudioSource>(&source);
        e.m_key = "Hum";
        e.m_playOnLoop = loop;
        return {&e, &source};
    };
    auto [looping, loopSource] = emitter("Loop", true);
    auto [once, onceSource] = emitter("Once", false);
    Step();  // Start subscribes them
    looping->Trigger();
    once->Trigger();
    Step(6);
    const float at = loopSource->Time();
    // Six frames of 1/60 s come to about 0.1 s; half of that is enough to show that the loop has
    // moved on.
    EXPECT_GT(at, 0.05f);

    AudioSystem::MuteSFX(true);
    EXPECT_FALSE(loopSource->IsPlaying());
    EXPECT_TRUE(onceSource->IsPlaying());
    Step(6);
    // Time passes while muted but the position stays, so the loop is paused and not stopped.
    EXPECT_FLOAT_EQ(loopSource->Time(), at);
    AudioSystem::MuteSFX(false);
    EXPECT_TRUE(loopSource->IsPlaying());
    Step();
    // One frame on from the pause. A restart from zero would read about 0.017 s, short of the
    // expected value by more than 0.05 s, far outside the 2 ms tolerance.
    EXPECT_NEAR(loopSource->Time(), at + 1.0f / 60, 2e-3);
}

TEST_F(AudioSystemTest, TriggerSfxStopsTheSourceAndTriggerLayers) {
    Store("Audio/Hum", Clip("Hum", 48000));
    // Both keys name the same clip, so any difference in playback comes from the method called and
    // not from the sound.
    WriteCatalogue("Sounds", R"([{"m_key": "Hum", "m_clipList": ["Audio/Hum"]},
                                 {"m_key": "Tick", "m_clipList": ["Audio/Hum"]}])");
    PlaceAudioSystem();
    AudioSource& source = Source();
    auto& emitter = source.gameObject().AddComponent<Tarvo::AudioEmitter>();
    emitter.m_audioSource = Engine::Ref<AudioSource>(&source);
    emitter.m_key = "Hum";
    emitter.m_playOnLoop = true;
    emitter.m_randomPitch = true;
    // Equal limits leave a single possible draw, which makes the random pitch predictable.
    emitter.m_minPitch = emitter.m_maxPitch = 1.5f;
    emitter.Trigger();
    EXPECT_FLOAT_EQ(source.m_pitch, 1.5f);
    Step(3);
    const float at = source.Time();
    ASSERT_GT(at, 0);

    emitter.m_playOnLoop = false;
    emitter.Trigger();  // a one-shot over the loop
    Step();
    // The loop's position keeps growing, so Trigger has laid the one-shot over it without cutting
    // it.
    EXPECT_GT(source.Time(), at);
    emitter.TriggerSFX("Tick");  // the loop stops; the tick plays
    // Read before any Step: the position is back at zero because the loop was stopped, and the
    // source still counts as playing because of the tick.
    EXPECT_EQ(source.Time(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSystemTest, ARandomPitchIsDrawnAcrossTheWholeRangeOnlyWhenAsked) {
    AudioSource& source = Source();
    auto& emitter = source.gameObject().AddComponent<Tarvo::AudioEmitter>();
    emitter.m_audioSource = Engine::Ref<AudioSource>(&source);
    source.SetPitch(1.25f);
    // No AudioSystem is placed and no key is set in this test; Trigger decides the pitch even when
    // there is nothing to play.
    emitter.Trigger();
    EXPECT_EQ(source.m_pitch, 1.25f);  // the source's own pitch

    emitter.m_randomPitch = true;
    emitter.m_minPitch = 0.5f;
    emitter.m_maxPitch = 2;
    // Each starts at the opposite end of the range, so the first draw replaces it.
    float lowest = 2, highest = 0.5f;
    for (int i = 0; i < 50; ++i) {
        emitter.Trigger();
        lowest = std::min(lowest, source.m_pitch);
        highest = std::max(highest, source.m_pitch);
    }
    EXPECT_GE(lowest, 0.5f);
    // The bounds lie 0.2 inside a range 1.5 wide. An even draw falls below 0.7 about 13% of the
    // time, so 50 draws all miss that end in fewer than one run in a thousand.
    EXPECT_LT(lowest, 0.7f);
    EXPECT_GT(highest, 1.8f);
    EXPECT_LE(highest, 2.0f);
}

TEST_F(AudioSystemTest, AnEmitterPlaysAsItIsEnabledOnlyWhenAsked) {
    Store("Audio/Hum", Clip("Hum", 48000));
    WriteCatalogue("Sounds", R"([{"m_key": "Hum", "m_clipList": ["Audio/Hum"]}])");
    PlaceAudioSystem();
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        AudioSource& source = Source();
        // The object is inactive while the emitter is added and filled in, so its fields are
        // already set when SetActive(true) enables it. The check follows without a Step, so the
        // sound must start during that call.
        source.gameObject().SetActive(false);
        auto& emitter = source.gameObject().AddComponent<Tarvo::AudioEmitter>();
        emitter.m_audioSource = Engine::Ref<AudioSource>(&source);
        emitter.m_key = "Hum";
        emitter.m_playOnAwake = playOnAwake;
        source.gameObject().SetActive(true);
        EXPECT_EQ(source.IsPlaying(), playOnAwake);
    }
}

TEST_F(AudioSystemTest, MusicStartsAtTheMuteFlagsVolumeAndFollowsItAtTheNextFrame) {
    Engine::GameObject& camera = Engine::GameObject::Create("Camera");
    camera.SetActive(false);
    auto& source = camera.AddComponent<AudioSource>();
    source.m_loop = true;
    // The source must not start by itself, or IsPlaying would say nothing about UpdateMusic.
    source.m_playOnAwake = false;
    auto& music = camera.AddComponent<Tarvo::AudioClipList>();
    camera.SetActive(true);
    ASSERT_EQ(Tarvo::AudioClipList::Instance(), &music);
    music.UpdateMusic();  // no tracks: nothing
    EXPECT_FALSE(source.IsPlaying());
    music.audioClipList = {Clip("One"), Clip("Two")};
    music.UpdateMusic();
    EXPECT_TRUE(source.IsPlaying());

    AudioSystem::MuteSFX(true);
    // MuteSFX leaves the music source alone; the volume changes only in the next frame.
    EXPECT_EQ(source.m_volume, 1);
    Step();
    EXPECT_EQ(source.m_volume, 0);
    AudioSystem::MuteSFX(false);
    Step();
    EXPECT_EQ(source.m_volume, 1);

    // A track started with the sound off is silent from its first sample, before any frame.
    AudioSystem::MuteSFX(true);
    music.UpdateMusic();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.m_volume, 0);
}

TEST_F(AudioSystemTest, DesktopVibrationRumblesAConnectedControllerUnlessMuted) {
    struct Rumble {
        float low, high;
        int64_t ms;
    };
    std::vector<Rumble> rumbles;
    // The handler stands in for the controller and holds a reference to the local vector, so it is
    // valid only while this test runs.
    Engine::Rumble::SetHandler([&](float low, float high, int64_t ms) {
        rumbles.push_back({low, high, ms});
        return true;
    });
    AudioSystem::Vibrate(true);
    AudioSystem::Vibrate(false);
    AudioSystem::MuteVibrate(true);
    EXPECT_TRUE(Tarvo::Game::User()->m_vibrationMute);
    AudioSystem::Vibrate(true);
    // Three calls but two rumbles, as the last one was muted. ASSERT ends the test here on another
    // count, before the vector is indexed.
    ASSERT_EQ(rumbles.size(), 2u);
    const Rumble heavy = rumbles[0], light = rumbles[1];
    EXPECT_EQ(heavy.ms, 200);
    EXPECT_EQ(light.ms, 100);
    // A lost ball shakes harder than a break, on both motors.
    EXPECT_GT(heavy.low, light.low);
    EXPECT_GT(heavy.high, light.high);
    EXPECT_GT(light.low, 0);
    // Together with the checks above, this keeps both low-motor strengths above 0 and at most 1.
    EXPECT_LE(heavy.low, 1);
}

}  // namespace
