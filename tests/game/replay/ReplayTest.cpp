/*
 * Checks that a recorded run can be written, read back exactly and played again to the same state
 * frame by frame, and that damaged recordings are refused with a message that finds the fault. A
 * ReplayWriter watches the fixture's engine while a test steps frames and feeds touches, keys,
 * pauses, frame times and screen sizes; its destruction completes the file, so loading comes after
 * its scope. Replay then holds each kind of entry in a list by frame number, counted from 1.
 * PlayBack feeds such a replay to a second engine and samples the state after each frame.
 */
#include "game/replay/Replay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "game/replay/AttemptRecord.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayStart.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Tarvo::Replay;
using Tarvo::ReplayError;

// The seed is the largest unsigned 64-bit number, so a reader that went through a signed type or a
// double could not take it exactly. The damage cases cut this text at "0.0166", the screen key and
// the m_level entry; those pieces must stay findable if it is changed.
const std::string kStart =
    R"({"replay":1,"build":"1.0.0","content":"abc","seed":18446744073709551615,)"
    R"("frame_seconds":0.01666666753590107,"screen":[1080,1920],"held_level":0,)"
    R"("profile":{"m_level":3}})";

class ReplayTest : public EngineTest {
protected:
    // The name given here is what error messages must mention; the test of damaged replays looks
    // for it.
    Replay Read(const std::string& text) {
        std::istringstream in(text);
        return Replay::Read(in, "run.replay");
    }

    // Plays `p_replay` back on a fresh engine, headless at its frame times as `tarvo --replay`
    // does, and returns what `p_now` says after each frame.
    template <class State>
    std::vector<State> PlayBack(const Replay& p_replay, const std::function<State()>& p_now) {
        std::vector<State> played;
        // The backend is built on this runtime, so it is declared after it and destroyed before
        // it.
        Engine::Runtime fresh;
        Engine::HeadlessBackend freshBackend(fresh);
        Engine::SceneManager::RegisterScene("Test", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Test");
        // Neither the recording's screen nor its frame time, so that one not given shows.
        Engine::Screen::SetSize(640, 480);
        freshBackend.SetStep(0.1f);
        Tarvo::ReplayPlayer player(p_replay, 0, Tarvo::ReplayPlayer::Screen::Recorded);
        while (!player.Done()) {
            // BeforeFrame has to come first, since it prepares the coming frame; the frame's time
            // is then set before the frame runs. The state is sampled before AfterFrame, which
            // says whether the run still agrees with the recording.
            player.BeforeFrame();
            freshBackend.SetStep(player.FrameSeconds());
            freshBackend.RunFrames(1);
            played.push_back(p_now());
            if (!player.AfterFrame()) {
                ADD_FAILURE() << "the playback went otherwise than the recording";
                // Stopping here leaves the list shorter than the recording, so a comparison with
                // it cannot pass by accident.
                break;
            }
        }
        return played;
    }
};

TEST_F(ReplayTest, WhatIsWrittenReadsBackExactly) {
    TemporaryFolder folder("tarvo-replay");
    const std::filesystem::path file = folder / "run.replay";
    // The same size as in the start below, so the first frame needs no resize entry.
    Engine::Screen::SetSize(1080, 1920);
    Replay::Start start{"1.0.0", "abc", 42, 1.0f / 60, 1080, 1920, R"({"m_level":7})", 7};
    // Positions that a decimal form with few digits would not give back.
    const Engine::PointerEvent touches[] = {
        {1, Engine::PointerPhase::Down, {540.1234567f, 0.1f}},
        {1, Engine::PointerPhase::Move, {1e-7f, 1919.9999f}},
        {2, Engine::PointerPhase::Up, {-3.5f, 1e30f}},
    };
    size_t queuedAtPointerStep = 0;
    // Plays the part of the game's own pointer handling. It counts what is still queued after the
    // writer has seen it, then clears the queue so that the three touches do not stay on for later
    // frames.
    runtime.AddStageHook(Engine::FrameStage::PointerEvents, [&] {
        queuedAtPointerStep = Engine::PointerInput::PendingCount();
        Engine::PointerInput::Clear();
    });
    {
        // The block ends the writer's life before the file is loaded.
        Tarvo::ReplayWriter writer(file, start);
        for (const auto& touch : touches) Engine::PointerInput::Push(touch);
        // Frame 1, with all three touches. The steps below are frame 2 with the new frame time and
        // frames 3 and 4 after the resize, which is why the entries are expected at 1, 2 and 3 and
        // the attempt's ending at 4.
        Step();
        EXPECT_EQ(queuedAtPointerStep, 3u);  // left queued for the frame
        // A window's frames: a time of their own, a screen resized, then the same time again.
        backend.SetStep(0.0213456f);
        Step();
        Engine::Screen::SetSize(1280, 720);
        Step(2);
        Tarvo::AttemptRecord record;
        record.attempt = 1;
        record.decisionFrame = 1;
        // A value that needs all the digits of a float; it is compared exactly after reading.
        record.ringAngle = -174.000015f;
        record.won = true;
        record.percent = 100;
        writer.AttemptEnded(record);
        EXPECT_FALSE(writer.Failed());
    }
    const Replay replay = Replay::Load(file);
    EXPECT_EQ(replay.start.seed, 42u);
    EXPECT_EQ(replay.start.frameSeconds, 1.0f / 60);
    EXPECT_EQ(replay.start.screenWidth, 1080);
    EXPECT_EQ(replay.start.heldLevel, 7);
    EXPECT_NE(replay.start.profile.find("\"m_level\":7"), std::string::npos);
    // An assertion that stops the test, because the loop below indexes the list.
    ASSERT_EQ(replay.touches.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(replay.touches[i].frame, 1);
        EXPECT_EQ(replay.touches[i].event.id, touches[i].id);
        EXPECT_EQ(replay.touches[i].event.phase, touches[i].phase);
        EXPECT_EQ(replay.touches[i].event.position, touches[i].position);
    }
    // One entry for three frames at the new time: a frame time is written when it changes, not for
    // each frame.
    ASSERT_EQ(replay.steps.size(), 1u);
    EXPECT_EQ(replay.steps[0].frame, 2);
    EXPECT_EQ(replay.steps[0].seconds, 0.0213456f);
    ASSERT_EQ(replay.resizes.size(), 1u);
    EXPECT_EQ(replay.resizes[0].frame, 3);
    EXPECT_EQ(replay.resizes[0].width, 1280);
    EXPECT_EQ(replay.resizes[0].height, 720);
    ASSERT_EQ(replay.endings.size(), 1u);
    EXPECT_EQ(replay.endings[0].frame, 4);
    EXPECT_EQ(replay.endings[0].ringAngle, -174.000015f);
    EXPECT_TRUE(replay.endings[0].won);
    EXPECT_EQ(replay.LastFrame(), 4);
    // 0 means that no line was cut short, as lines are counted from 1.
    EXPECT_EQ(replay.cutLine, 0);
}

// Compressed and flushed at each attempt's end: a run killed during an attempt leaves a file
// whose compressed data stops short, and every attempt that ended reads back from it. The
// file of a run that ended holds everything, to its last frame; one of the format before
// compression still reads, and damaged compressed data is refused.
TEST_F(ReplayTest, AKilledRunKeepsEveryEndedAttempt) {
    TemporaryFolder folder("tarvo-replay");
    const std::filesystem::path file = folder / "run.replay";
    const std::filesystem::path killed = folder / "killed.replay";
    // Empties the queue in each frame, so that a pushed touch belongs to one frame alone.
    runtime.AddStageHook(Engine::FrameStage::PointerEvents, [] { Engine::PointerInput::Clear(); });
    const Engine::PointerEvent touch{1, Engine::PointerPhase::Down, {10, 20}};
    {
        Tarvo::ReplayWriter writer(file, {"1.0.0", "abc", 1, 1.0f / 60, 1080, 1920, "{}", 0});
        for (int attempt = 1; attempt <= 2; ++attempt) {
            Engine::PointerInput::Push(touch);
            // The attempts take frames 1 to 3 and 4 to 6, with touches in frames 1 and 4. The
            // third touch falls in frame 7, and five steps lead to frame 11.
            Step(3);
            Tarvo::AttemptRecord record;
            record.attempt = attempt;
            record.decisionFrame = Engine::Time::FrameCount();
            writer.AttemptEnded(record);
        }
        Engine::PointerInput::Push(touch);  // the third attempt, under way
        Step(5);
        // Has to be copied while the writer is alive, since its destruction would complete the
        // file.
        std::filesystem::copy_file(file, killed);  // what the file holds if the run died now
    }
    std::ifstream in(killed, std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    // The two bytes that open a gzip file. The casts are needed because char may be signed, and
    // 0x8b would then compare as a negative number.
    EXPECT_EQ(uint8_t(magic[0]), 0x1f);
    EXPECT_EQ(uint8_t(magic[1]), 0x8b);
    const Replay cut = Replay::Load(killed);
    // The third touch, in frame 7, is missing because nothing was flushed after the second attempt
    // ended.
    EXPECT_EQ(cut.endings.size(), 2u);
    EXPECT_EQ(cut.touches.size(), 2u);
    // The data stops after a whole line, so its early end does not count as a cut line.
    EXPECT_EQ(cut.cutLine, 0);
    const Replay whole = Replay::Load(file);
    EXPECT_EQ(whole.endings.size(), 2u);
    EXPECT_EQ(whole.touches.size(), 3u);
    // The last touch is in frame 7, so the four quiet frames after it count too.
    EXPECT_EQ(whole.LastFrame(), 11);

    // Plain text without the gzip bytes must be taken as lines directly.
    std::ofstream(folder / "plain.replay") << kStart << '\n' << R"({"frame":2,"dt":0.02})" << '\n';
    EXPECT_EQ(Replay::Load(folder / "plain.replay").steps.size(), 1u);
    std::string damaged;
    {
        std::ifstream whole(file, std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(whole), {});
    }
    // Inverts every third byte but spares the first 12 and the last 8. The 10-byte gzip header
    // stays whole, so the file is still taken for compressed data and the fault lies inside that
    // data; the trailer with its checksum and length stays as well.
    for (size_t i = 12; i < damaged.size() - 8; i += 3) damaged[i] = char(~damaged[i]);
    std::ofstream(folder / "damaged.replay", std::ios::binary) << damaged;
    EXPECT_THROW(Replay::Load(folder / "damaged.replay"), ReplayError);
}

// Keys and pauses as a window reports them between frames, written and played back to the
// same state in the same frames.
TEST_F(ReplayTest, KeysAndPausesPlayBackInTheirFrames) {
    using Engine::KeyCode;
    using Engine::KeyInput;
    TemporaryFolder folder("tarvo-replay");
    const std::filesystem::path file = folder / "run.replay";
    // The defaulted comparison lets two whole lists of states be compared at once.
    struct State {
        bool pDown, pUp, p, spaceDown, paused;
        bool operator==(const State&) const = default;
    };
    const auto now = [] {
        return State{KeyInput::GetKeyDown(KeyCode::P), KeyInput::GetKeyUp(KeyCode::P),
                     KeyInput::GetKey(KeyCode::P), KeyInput::GetKeyDown(KeyCode::Space),
                     Engine::ApplicationPause::IsPaused()};
    };
    std::vector<State> recorded;
    {
        Tarvo::ReplayWriter writer(file, {"1.0.0", "abc", 1, 1.0f / 60, 1080, 1920, "{}", 0});
        // The entry at index i runs before frame i + 1. P goes down in frame 1 and up in frame 2,
        // where the pause starts; the pause ends in frame 5, which gives the two pause entries.
        const std::function<void()> between[] = {
            [] { KeyInput::Press(KeyCode::P); },
            [] { KeyInput::Release(KeyCode::P); Engine::ApplicationPause::Report(true); },
            [] {},
            // A tap within one frame, and a release and press again while held.
            [] { KeyInput::Press(KeyCode::Space); KeyInput::Release(KeyCode::Space); },
            [] { KeyInput::Press(KeyCode::P); Engine::ApplicationPause::Report(false); },
            [] { KeyInput::Release(KeyCode::P); KeyInput::Press(KeyCode::P); },
        };
        for (const auto& input : between) {
            input();
            Step();
            recorded.push_back(now());
        }
    }
    const Replay replay = Replay::Load(file);
    EXPECT_EQ(replay.pauses.size(), 2u);
    EXPECT_EQ(PlayBack<State>(replay, now), recorded);
    // The comparison above would also hold if recording and playback both missed an event. These
    // lines make sure that the recording itself saw the release and press within frame 6, with P
    // held at its end, and the tap on Space in frame 4.
    EXPECT_TRUE(recorded[5].pDown && recorded[5].pUp && recorded[5].p);
    EXPECT_TRUE(recorded[3].spaceDown);
}

// A window's frame times and screen sizes, from the start's on, written and played back to the
// same ones in the same frames.
TEST_F(ReplayTest, FrameTimesAndScreensPlayBackInTheirFrames) {
    TemporaryFolder folder("tarvo-replay");
    const std::filesystem::path file = folder / "run.replay";
    struct State {
        float seconds;
        int width, height;
        bool operator==(const State&) const = default;
    };
    const auto now = [] {
        return State{Engine::Time::UnscaledDeltaTime(), Engine::Screen::Width(),
                     Engine::Screen::Height()};
    };
    // Not square, so that a width taken for a height shows.
    Engine::Screen::SetSize(1080, 1920);
    // The start as the game's runs take it, of designer data that is no matter here.
    std::filesystem::create_directory(folder / "assets");
    Engine::Resources::SetRoot(folder / "assets");
    // Takes the screen size from the engine at this moment, so the size must be set beforehand;
    // the loaded start is checked against it below.
    const Replay::Start start = Tarvo::StartOfReplay(1, 1.0f / 60, 0);
    Engine::Resources::SetRoot({});
    std::vector<State> recorded;
    {
        Tarvo::ReplayWriter writer(file, start);
        // Run before frames 1 to 6 in turn. The frame time changes in frames 2, 5 and 6 and the
        // screen in frames 4 and 5, hence three frame times and two resizes. The quiet frames must
        // keep the values of the frame before.
        const std::function<void()> between[] = {
            [] {},
            [&] { backend.SetStep(0.025f); },
            [] {},
            [] { Engine::Screen::SetSize(1920, 1080); },
            // Both at once, then the time back to the start's.
            [&] {
                backend.SetStep(0.3f);
                Engine::Screen::SetSize(720, 1280);
            },
            [&] { backend.SetStep(1.0f / 60); },
        };
        for (const auto& input : between) {
            input();
            Step();
            recorded.push_back(now());
        }
    }
    const Replay replay = Replay::Load(file);
    EXPECT_EQ(replay.start.screenWidth, 1080);
    EXPECT_EQ(replay.start.screenHeight, 1920);
    EXPECT_EQ(replay.steps.size(), 3u);
    EXPECT_EQ(replay.resizes.size(), 2u);
    const std::vector<State> played = PlayBack<State>(replay, now);
    // The loop uses one index for both lists, so their lengths have to agree before it starts.
    ASSERT_EQ(played.size(), recorded.size());
    for (size_t frame = 0; frame < played.size(); ++frame) {
        SCOPED_TRACE(fmt::format("frame {}", frame + 1));
        // Exact on purpose: a rounded frame time would let a playback drift away from its
        // recording.
        EXPECT_EQ(played[frame].seconds, recorded[frame].seconds);
        EXPECT_EQ(played[frame].width, recorded[frame].width);
        EXPECT_EQ(played[frame].height, recorded[frame].height);
    }
}

// A run in which nothing happens for longer than the reader lets two lines lie apart still
// makes a replay it reads, to the last frame.
TEST_F(ReplayTest, AnIdleRecordingStaysWithinTheGapBetweenLines) {
    TemporaryFolder folder("tarvo-replay");
    const std::filesystem::path file = folder / "run.replay";
    // With a gap of G, the touch comes in frame 2G + 3. One line in between could not bridge that
    // distance, as two gaps reach just 2G; two lines can.
    const int64_t frames = 2 * Replay::kMaxFrameGap + 3;
    {
        Tarvo::ReplayWriter writer(file, {"1.0.0", "abc", 1, 1.0f / 60, 1080, 1920, "{}", 0});
        // All frames but the last pass without input, so the touch pushed next belongs to the last
        // one.
        Step(static_cast<int>(frames) - 1);
        Engine::PointerInput::Push({1, Engine::PointerPhase::Down, {5, 5}});
        Step();
        EXPECT_FALSE(writer.Failed());
    }
    const Replay replay = Replay::Load(file);
    EXPECT_EQ(replay.LastFrame(), frames);
    // The frame time never changes in this run, so both entries are lines that the writer put in
    // to keep the gaps within the limit.
    EXPECT_EQ(replay.steps.size(), 2u);
}

TEST_F(ReplayTest, OnlyAReplaysOwnFileIsRead) {
    TemporaryFolder folder("tarvo-replay");
    std::filesystem::create_directory(folder / "folder.replay");
    // The message must give the full path as well as the reason, so both are looked for.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"missing.replay", "no such file"},
        {"folder.replay", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Replay::Load(folder / c.name);
            // Reached when nothing was thrown. It records a failure and lets the remaining cases
            // run.
            ADD_FAILURE() << "read";
        } catch (const ReplayError& e) {
            EXPECT_NE(
                std::string(e.what()).find("cannot read the replay " + (folder / c.name).string()),
                std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST_F(ReplayTest, ALastLineCutShortIsLeftOut) {
    const std::string step = R"({"frame":2,"dt":0.02})";
    const Replay replay = Read(kStart + "\n" + step + "\n" + R"({"frame":3,"touch":[1,"do)");
    EXPECT_EQ(replay.cutLine, 3);
    EXPECT_TRUE(replay.touches.empty());
    ASSERT_EQ(replay.steps.size(), 1u);
    EXPECT_EQ(replay.LastFrame(), 2);
    // The same line cut short before others is damage.
    EXPECT_THROW(Read(kStart + "\n" + R"({"frame":3,"touch":[1,"do)" + "\n" + step), ReplayError);
}

TEST_F(ReplayTest, ADamagedReplayIsRefusedNamingItsFileAndLine) {
    // In frame 3, and put before other lines in the order and gap cases: frame 2 after it goes
    // backwards, and frame 65540 after it is 65540 - 3 = 65537 frames on.
    const std::string touch = R"({"frame":3,"touch":[1,"down",1,2]})";
    // The last member is a part of the expected message, in most cases with the line number. Being
    // last without a line break does not excuse everything: an unfinished start line is refused,
    // and so is a complete last line with a number out of range. Two frame times or two pauses may
    // not share a frame, though touches may. The largest 64-bit frame breaks the limit on the gap
    // as well as that on the total, and the message expected is the one about the total.
    const struct {
        const char* what;
        std::string text;
        const char* line;
    } cases[] = {
        {"empty", "", "the replay is empty"},
        {"not JSON", "{\"replay\":", "line 1"},
        {"another format", R"({"replay":5})", "line 1: a replay of another format"},
        {"a frame time of 0",
         kStart.substr(0, kStart.find("0.0166")) + "0" + kStart.substr(kStart.find(",\"screen\"")),
         "line 1: frame_seconds"},
        {"a negative seed", R"({"replay":1,"build":"","content":"","seed":-1})", "line 1: seed"},
        {"an unplayable profile",
         kStart.substr(0, kStart.find("\"m_level\":3")) + "\"m_level\":-4}}",
         "line 1: the profile"},
        {"a float frame", kStart + "\n" + R"({"frame":2.5,"touch":[1,"down",1,2]})", "line 2"},
        {"a position beyond float", kStart + "\n" + R"({"frame":2,"touch":[1,"down",1e300,2]})",
         "line 2: a touch's x"},
        {"an unknown phase", kStart + "\n" + R"({"frame":2,"touch":[1,"hover",1,2]})",
         "line 2: a pointer phase"},
        {"touches out of order",
         kStart + "\n" + touch + "\n" + R"({"frame":2,"touch":[1,"up",1,2]})",
         "line 3: touches out of frame order"},
        {"a number beyond double in a last line without its line break",
         kStart + "\n" + R"({"frame":2,"dt":1e400})", "line 2"},
        {"a frame time beyond a second", kStart + "\n" + R"({"frame":2,"dt":1.5})", "line 2: dt"},
        {"frame times out of order",
         kStart + "\n" + R"({"frame":4,"dt":0.02})" + "\n" + R"({"frame":4,"dt":0.03})",
         "line 3: frame times out of frame order"},
        {"a screen without width", kStart + "\n" + R"({"frame":2,"screen":[0,1920]})",
         "line 2: the screen's width"},
        {"an unknown key", kStart + "\n" + R"({"frame":2,"key":["F1","down"]})", "line 2: a key"},
        {"a key neither down nor up", kStart + "\n" + R"({"frame":2,"key":["P","held"]})",
         "line 2: a key goes"},
        {"two pauses in a frame",
         kStart + "\n" + R"({"frame":5,"paused":true})" + "\n" + R"({"frame":5,"paused":false})",
         "line 3: pauses out of frame order"},
        {"an ending without a result", kStart + "\n" + R"({"attempt":1,"frame":9})", "line 2"},
        {"a percent beyond 100",
         kStart + "\n" +
             R"({"attempt":1,"decided":8,"ring":0,"frame":9,"won":true,"percent":101,"profile":{}})",
         "line 2: percent"},
        {"a decision after its ending's frame",
         kStart + "\n" +
             R"({"attempt":1,"decided":10,"ring":0,"frame":9,"won":true,"percent":100,"profile":{}})",
         "line 2: decided"},
        // Written or walked a level at a time, this deep a profile overflows the stack.
        {"a profile nested 100000 deep",
         kStart.substr(0, kStart.find("{\"m_level\"")) + "{\"zz\":" + std::string(100000, '[') +
             std::string(100000, ']') + "}}",
         "line 1: arrays and objects nested more than 32 deep"},
        {"a deep line after the start",
         kStart + "\n" + R"({"frame":2,"touch":)" + std::string(33, '[') + std::string(33, ']') +
             "}",
         "line 2: arrays and objects nested"},
        {"a frame no recording reaches",
         kStart + "\n" + R"({"frame":9223372036854775807,"dt":0.02})",
         "line 2: frame 9223372036854775807 is beyond the 16777216 frames"},
        {"a frame far after the line before",
         kStart + "\n" + touch + "\n" + R"({"frame":65540,"dt":0.02})",
         "line 3: frame 65540 comes 65537 frames after the line before"},
        {"a first line far after the start", kStart + "\n" + R"({"frame":65537,"dt":0.02})",
         "line 2: frame 65537 comes 65537 frames after"},
        {"a line of one kind before the frame of another",
         kStart + "\n" + touch + "\n" + R"({"frame":2,"dt":0.02})",
         "line 3: frame 2 comes after frame 3, out of frame order"},
        {"an ending before the frame of the line before",
         kStart + "\n" + touch + "\n" +
             R"({"attempt":1,"decided":1,"ring":0,"frame":2,"won":true,"percent":100,"profile":{}})",
         "line 3: frame 2 comes after frame 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The result is dropped, since the case is about the exception alone.
            Read(c.text);
            ADD_FAILURE() << "read";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find("run.replay"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

}  // namespace
