/*
 * Captures the start of a run for a recording and plays recorded runs back. ReadReplay loads the
 * file and puts its seed and step into the options, PrepareReplay checks the designer data and
 * restores the profile, and RunReplay steps the frames through the shared Play loop. A caller
 * therefore reads first, uses the options after that, and prepares before it runs.
 */
#include "ReplayRun.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/simulation/ContentHash.h"
#include "game/simulation/ReplayPlayer.h"

Tarvo::Replay::Start StartOfReplay(uint64_t seed, float frameSeconds, int heldLevel) {
    // Without a user the profile is "{}", an object with no fields. The profile and screen size
    // are those at the moment of the call, so it belongs before the first recorded frame.
    const Tarvo::UserData* user = Tarvo::Game::User();
    return {TARVO_VERSION,
            Tarvo::ContentHash(Engine::Resources::Root()),
            seed,
            frameSeconds,
            Engine::Screen::Width(),
            Engine::Screen::Height(),
            user ? Engine::Json::Write(*user) : std::string("{}"),
            heldLevel};
}

std::optional<Tarvo::Replay> ReadReplay(LaunchOptions& options) {
    if (options.replayPath.empty()) return std::nullopt;
    Tarvo::Replay replay = Tarvo::Replay::Load(options.replayPath);
    if (replay.cutLine > 0)
        Engine::Log::Warning(fmt::format(
            "The replay {} stops in the middle of line {}, as a recording that was cut short "
            "leaves it; it plays up to the line before",
            options.replayPath, replay.cutLine));
    // Overwrites what the options held, so a seed or step taken from them before this call would
    // not be the recorded one.
    options.seed = replay.start.seed;
    options.dt = replay.start.frameSeconds;
    options.fixedStep = true;
    return replay;
}

void UseReplayScreen(const Tarvo::Replay& replay) {
    Engine::Screen::SetSize(replay.start.screenWidth, replay.start.screenHeight);
}

bool PrepareReplay(const Tarvo::Replay& replay) {
    const std::string content = Tarvo::ContentHash(Engine::Resources::Root());
    // Other designer data could make the attempts end differently, so a different hash stops the
    // replay, while a different build only warns.
    if (content != replay.start.content) {
        Engine::Log::Error(fmt::format(
            "The replay was recorded with other designer data (hash {}, these are {}); it cannot "
            "be played here",
            replay.start.content, content));
        return false;
    }
    if (replay.start.build != TARVO_VERSION)
        Engine::Log::Warning(fmt::format("The replay was recorded by tarvo {}; this is {}",
                                         replay.start.build, TARVO_VERSION));
    // Comes after the hash test, so a refused replay leaves the profile untouched. The user must
    // exist by now, as the pointer is dereferenced.
    Engine::Json::Apply(replay.start.profile, *Tarvo::Game::User());
    return true;
}

namespace {

// Runs frames with `runFrame` (false: the run is to stop) until the replay is done.
template <class RunFrame>
int Play(Tarvo::ReplayPlayer& player, const Tarvo::Replay& replay,
         const std::atomic<int>& interrupted, RunFrame runFrame) {
    while (!player.Done()) {
        if (interrupted) return 128 + interrupted;
        player.BeforeFrame();
        if (!runFrame()) return 1;
        // A false from the frame or from AfterFrame ends the replay at once with exit code 1.
        if (!player.AfterFrame()) return 1;
    }
    Engine::Log::Info(fmt::format("Replay: {} attempts ended as recorded", player.Checked()));
    const int64_t frames = Engine::Time::FrameCount();
    // With no endings the last one counts as frame 0. If the last attempt ended at 5000 and play
    // went on to 5300, that is logged; a stop at 5000 is not.
    if (frames > (replay.endings.empty() ? 0 : replay.endings.back().frame))
        Engine::Log::Info(
            fmt::format("Replay: played on to frame {}, where the recording stops", frames));
    return 0;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and `pattern` then
    // holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error_code, remove_all reports a failed removal there instead of throwing; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

int RunReplay(Engine::HeadlessBackend& backend, const Tarvo::Replay& replay,
              const LaunchOptions& options, const std::atomic<int>& interrupted) {
    Tarvo::ReplayPlayer player(replay, options.levels, Tarvo::ReplayPlayer::Screen::Recorded);
    return Play(player, replay, interrupted, [&] {
        // Set anew before each frame, because the step is asked of the player frame by frame.
        backend.SetStep(player.FrameSeconds());
        backend.RunFrames(1);
        return true;
    });
}

int RunReplay(Engine::SdlBackend& backend, const Tarvo::Replay& replay,
              const LaunchOptions& options, const std::atomic<int>& interrupted) {
    Tarvo::ReplayPlayer player(replay, options.levels, Tarvo::ReplayPlayer::Screen::Window);
    return Play(player, replay, interrupted, [&] {
        // A window can be closed before the replay is done; the false below makes Play return 1.
        if (backend.RunFrame(player.FrameSeconds())) return true;
        Engine::Log::Error("Replay: the window closed before the replay's end");
        return false;
    });
}
