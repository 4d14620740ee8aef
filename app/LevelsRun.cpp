/*
 * Plays a set number of level attempts on a headless backend and sums them up. RunLevels drives a
 * LevelRunner with a callback that advances one frame; a second callback, run for each attempt,
 * feeds the report, the replay and the progress line. The outcome, the signal flag and the state
 * of the replay file decide the exit code.
 */
#include "LevelsRun.h"

#include <unistd.h>

#include <cstdio>

#include <filesystem>

#include <fmt/format.h>

#include "ReplayRun.h"
#include "RunProgress.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/simulation/GreedyBot.h"
#include "game/simulation/IdleBot.h"
#include "game/simulation/LevelHold.h"
#include "game/simulation/LevelRunner.h"
#include "game/simulation/OracleBot.h"
#include "game/simulation/Replay.h"
#include "game/simulation/RunReport.h"

std::unique_ptr<Tarvo::Bot> MakeBot(const LaunchOptions& options, uint64_t seed) {
    std::unique_ptr<Tarvo::Bot> bot;
    // A name other than greedy or oracle, the empty one included, gives the idle bot. The reaction
    // time goes from milliseconds to seconds, 180 to 0.18.
    if (options.bot == "greedy")
        bot = std::make_unique<Tarvo::GreedyBot>(
            Tarvo::GreedyBot::Limits{options.reactionMs / 1000.0f, options.maxDegreesPerSecond});
    else if (options.bot == "oracle")
        bot = std::make_unique<Tarvo::OracleBot>(options.maxDegreesPerSecond);
    else
        bot = std::make_unique<Tarvo::IdleBot>();
    bot->SetContinueRate(options.continueRate, seed);
    return bot;
}

bool ProgressOnTerminal(const LaunchOptions& options) {
    // Looks at stderr, so sending the tables on stdout to a file does not change the answer.
    return options.headless && options.levels > 0 && isatty(fileno(stderr));
}

int RunLevels(Engine::HeadlessBackend& backend, const LaunchOptions& options, uint64_t seed,
              const std::atomic<int>& interrupted) {
    const std::unique_ptr<Tarvo::Bot> bot = MakeBot(options, seed);
    Tarvo::RunReport report =
        options.reportPath.empty() ? Tarvo::RunReport() : Tarvo::RunReport(options.reportPath);
    const Tarvo::LevelHold hold(options.level);
    // Applied before StartOfReplay reads the profile, so the recording starts from the state after
    // the hold.
    hold.Apply();
    std::unique_ptr<Tarvo::ReplayWriter> replay;
    if (!options.replayOut.empty()) {
        std::filesystem::create_directories(options.replayOut);
        replay = std::make_unique<Tarvo::ReplayWriter>(
            std::filesystem::path(options.replayOut) / fmt::format("tarvo-{}.replay", seed),
            StartOfReplay(seed, backend.Step(), options.level));
    }
    RunProgress progress(options.levels, ProgressOnTerminal(options));
    Tarvo::LevelRunner runner(
        [&] {
            // Looked at before each frame, so a signal stops the run between two frames, not
            // inside one.
            if (interrupted) return false;
            backend.RunFrames(1);
            return true;
        },
        *bot);
    int wins = 0;
    runner.OnAttempt([&](const Tarvo::AttemptRecord& record) {
        hold.Apply();
        report.Add(record);
        if (replay) replay->AttemptEnded(record);
        wins += record.won ? 1 : 0;
        progress.Update(record.attempt, wins);
    });
    const Tarvo::LevelRunner::Outcome outcome = runner.Run(options.levels);
    // Finished before the tables are printed, which happens for an interrupted run too. Ctrl-C,
    // signal 2, then returns 130.
    progress.Finish();
    std::fputs(report.Tables().c_str(), stdout);
    // 128 + the signal, as a shell reports a run that a signal stopped.
    if (outcome == Tarvo::LevelRunner::Outcome::Interrupted) return 128 + interrupted;
    // The replay asked for and not written whole is a failed run; its error is logged.
    if (replay && replay->Failed()) return 1;
    return outcome == Tarvo::LevelRunner::Outcome::Played ? 0 : 1;
}
