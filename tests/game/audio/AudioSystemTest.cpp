/*
 * Tests the sound layer from key lookup to playback, using clips and catalogues made by
 * AudioTestScene. A key is looked up in AudioDB, and the clip found plays on the shared source of
 * AudioSystem, on a caller's source or through an AudioEmitter. The mute flags live in the user
 * data and are shared state: they block new effects, pause looping emitters, silence music and
 * stop vibration. Time moves only with Step, so playback positions can be compared between frames.
 */
#include <memory>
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
    // The files are written in the order b, A, C but read in the order A, b, C. LaserHit stands in
    // both "A" and "b", so it must give A1.
    WriteCatalogue("b", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/B1"]},
                            {"m_key": "UIOk", "m_clipList": ["Audio/B1"]}])");
    WriteCatalogue("A", R"([{"m_key": "LaserHit", "m_clipList": ["Audio/A1"]},
                            {"m_key": "UIBack", "m_clipList": []},
                            {"m_key": "UIBack", "m_clipList": ["Audio/A1"]},
                            {"m_key": "Twice", "m_clipList": ["Audio/A1"]},
                            {"m_key": "Twice", "m_clipList": ["Audio/B1"]}])");
    WriteCatalogue("C", R"([{"m_key": "UIBack", "m_clipList": ["Audio/B1"]}])");
    // Writing the files loads nothing; the first Get does that.
    EXPECT_FALSE(AudioDB::Loaded());
    // Repeated lookups must agree, so a duplicate key may not lead to a varying choice.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(AudioDB::Get("LaserHit")->Name(), "A1");  // "A" before "b", though 'b' > 'C'
        EXPECT_EQ(AudioDB::Get("Twice")->Name(), "A1");
    }
    EXPECT_FALSE(AudioDB::Get("UIBack"));  // the first row has no clips; later rows and "C" wait
    EXPECT_EQ(AudioDB::Get("UIOk")->Name(), "B1");
    // Keys match by exact case, although catalogue names sort without regard to it.
    EXPECT_FALSE(AudioDB::Get("laserhit"));
    EXPECT_FALSE(AudioDB::Get("Missing"));
    ASSERT_EQ(AudioDB::Catalogues().size(), 3u);
    EXPECT_EQ(AudioDB::Catalogues()[1]->Name(), "b");
}

TEST_F(AudioSystemTest, CatalogueNamesSortAsAPersonReadsThem) {
    // Letters compare without case first, and on a tie the lower case comes first, so "a" precedes
    // "A". Digits compare one by one, not as numbers: "c10" precedes "C2" because '1' is less than
    // '2'.
    const std::vector<std::string> sorted = {"a", "A", "alpha", "Beta", "beta2", "c10", "C2"};
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(AudioDB::NameBefore(sorted[i], sorted[i + 1]))
            << sorted[i] << " < " << sorted[i + 1];
        EXPECT_FALSE(AudioDB::NameBefore(sorted[i + 1], sorted[i])) << sorted[i + 1];
    }
    // A name must not come before itself, as a sort predicate requires.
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

    AudioSource& shared = PlaceAudioSystem();
    AudioSystem::PlaySFX("");
    // This also shows that the plays made before an AudioSystem existed stopped ahead of the
    // lookup.
    EXPECT_FALSE(AudioDB::Loaded());  // an empty key never reaches the catalogues
    // The flag is set directly, and it blocks the shared source and a caller's own source alike.
    Tarvo::Game::User()->m_sfxMute = true;
    AudioSystem::PlaySFX("LaserHit");
    AudioSystem::PlaySFX("LaserHit", &own, false);
    EXPECT_FALSE(shared.IsPlaying());
    EXPECT_FALSE(own.IsPlaying());
    AudioSystem::PlaySFX("LaserHit", nullptr, false);

    Tarvo::Game::User()->m_sfxMute = false;
    AudioSystem::PlaySFX("LaserHit");
    EXPECT_TRUE(shared.IsPlaying());
    // The shared source sits on the same object as the AudioSystem, so moving the system moves the
    // sound.
    AudioSystem::SetPosition({1, 2, 3});
    EXPECT_EQ(shared.transform().Position(), Engine::Vector3(1, 2, 3));
}

TEST_F(AudioSystemTest, MutingPausesLoopingEmittersOnlyAndResumesWhereTheyStopped) {
    // The clip must outlast the stepped frames, or the one-shot could end by itself and look as if
    // muting had stopped it.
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
    // Six frames of 1/60 s are about 0.1 s, which leaves a wide margin over the 0.05 checked
    // below.
    Step(6);
    const float at = loopSource->Time();
    EXPECT_GT(at, 0.05f);

    AudioSystem::MuteSFX(true);
    EXPECT_FALSE(loopSource->IsPlaying());
    EXPECT_TRUE(onceSource->IsPlaying());
    Step(6);
    // The position must stay frozen while muted; a sound that merely played silently would have
    // moved on.
    EXPECT_FLOAT_EQ(loopSource->Time(), at);
    AudioSystem::MuteSFX(false);
    EXPECT_TRUE(loopSource->IsPlaying());
    Step();
    // One frame after unmuting, the position is one frame past the pause, so the loop neither
    // restarted nor skipped the muted time.
    EXPECT_NEAR(loopSource->Time(), at + 1.0f / 60, 2e-3);
}

TEST_F(AudioSystemTest, TriggerSfxStopsTheSourceAndTriggerLayers) {
    Store("Audio/Hum", Clip("Hum", 48000));
    WriteCatalogue("Sounds", R"([{"m_key": "Hum", "m_clipList": ["Audio/Hum"]},
                                 {"m_key": "Tick", "m_clipList": ["Audio/Hum"]}])");
    PlaceAudioSystem();
    AudioSource& source = Source();
    auto& emitter = source.gameObject().AddComponent<Tarvo::AudioEmitter>();
    emitter.m_audioSource = Engine::Ref<AudioSource>(&source);
    emitter.m_key = "Hum";
    emitter.m_playOnLoop = true;
    emitter.m_randomPitch = true;
    // Equal limits leave the random pitch a single possible value, which makes it testable.
    emitter.m_minPitch = emitter.m_maxPitch = 1.5f;
    emitter.Trigger();
    EXPECT_FLOAT_EQ(source.m_pitch, 1.5f);
    Step(3);
    const float at = source.Time();
    ASSERT_GT(at, 0);

    emitter.m_playOnLoop = false;
    emitter.Trigger();  // a one-shot over the loop
    Step();
    // The position keeps growing, so the one-shot was layered over the loop without restarting it.
    EXPECT_GT(source.Time(), at);
    emitter.TriggerSFX("Tick");  // the loop stops; the tick plays
    // The position returns to 0 because the loop was stopped, while the source still counts as
    // playing because of the tick.
    EXPECT_EQ(source.Time(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSystemTest, MusicFollowsTheMuteFlagAtTheNextFrame) {
    Engine::GameObject& camera = Engine::GameObject::Create("Camera");
    // The object stays inactive while it is put together, so the source's settings are in place
    // before its components wake.
    camera.SetActive(false);
    auto& source = camera.AddComponent<AudioSource>();
    source.m_loop = true;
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
    // MuteSFX does not touch the music volume itself; the change shows after the next frame, and
    // the same holds for unmuting.
    EXPECT_EQ(source.m_volume, 1);
    Step();
    EXPECT_EQ(source.m_volume, 0);
    AudioSystem::MuteSFX(false);
    Step();
    EXPECT_EQ(source.m_volume, 1);
}

TEST_F(AudioSystemTest, DesktopVibrationRumblesAConnectedControllerUnlessMuted) {
    std::vector<int64_t> rumbles;
    // The handler stands for a controller that accepts each rumble, and it keeps only the
    // duration.
    Engine::Rumble::SetHandler([&](float, float, int64_t ms) {
        rumbles.push_back(ms);
        return true;
    });
    AudioSystem::Vibrate(true);
    AudioSystem::Vibrate(false);
    AudioSystem::MuteVibrate(true);
    EXPECT_TRUE(Tarvo::Game::User()->m_vibrationMute);
    AudioSystem::Vibrate(true);
    // The argument selects the length, 200 ms for true and 100 ms for false. The call made after
    // muting adds no third entry.
    EXPECT_EQ(rumbles, (std::vector<int64_t>{200, 100}));
}

}  // namespace
