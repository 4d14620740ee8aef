/*
 * Loads a recorded run and plays it back through a session, checking its attempts as they end.
 * ReadReplay must come before the seed and frame time in the options are used, as it replaces both
 * with the recorded ones. RunReplay then repeats BeforeFrame, the session's step and AfterFrame
 * until the player is done.
 */
#include "ReplayRun.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/session/GameSession.h"

std::optional<Tarvo::Replay> ReadReplay(LaunchOptions& options) {
    if (options.replayPath.empty()) return std::nullopt;
    Tarvo::Replay replay = Tarvo::Replay::Load(options.replayPath);
    if (replay.cutLine > 0)
        Engine::Log::Warning(fmt::format(
            "The replay {} stops in the middle of line {}, as a recording that was cut short "
            "leaves it; it plays up to the line before",
            options.replayPath, replay.cutLine));
    options.seed = replay.start.seed;
    options.dt = replay.start.frameSeconds;
    options.fixedStep = true;
    return replay;
}

int RunReplay(Tarvo::GameSession& session, const Tarvo::Replay& replay,
              Tarvo::ReplayPlayer::Screen screen, const LaunchOptions& options,
              const std::atomic<int>& interrupted) {
    Tarvo::ReplayPlayer player(replay, options.levels, screen);
    while (!player.Done()) {
        // An interrupt with signal 2 returns 130, as a shell reports it.
        if (interrupted) return 128 + interrupted;
        player.BeforeFrame();
        if (!session.Step(player.FrameSeconds())) {
            Engine::Log::Error("Replay: the window closed before the replay's end");
            return 1;
        }
        if (!player.AfterFrame()) return 1;
    }
    Engine::Log::Info(fmt::format("Replay: {} attempts ended as recorded", player.Checked()));
    const int64_t frames = Engine::Time::FrameCount();
    // back() is undefined on an empty list, so a replay without endings compares with frame 0.
    if (frames > (replay.endings.empty() ? 0 : replay.endings.back().frame))
        Engine::Log::Info(
            fmt::format("Replay: played on to frame {}, where the recording stops", frames));
    // Checking fewer than were asked for is not the check that was asked for.
    if (options.levels > player.Checked()) {
        Engine::Log::Error(fmt::format(
            "Replay: --levels asks for {} attempts, but the replay holds {}; the other {} "
            "were not checked",
            options.levels, replay.endings.size(), options.levels - player.Checked()));
        return 1;
    }
    return 0;
}
