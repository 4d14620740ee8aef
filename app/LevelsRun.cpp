/*
 * Plays a batch of level attempts with a bot and turns the outcome into an exit code. RunLevels
 * sets up the bot, report, level hold and optional replay writer, then lets LevelRunner step the
 * session through one callback and announce finished attempts through another. The tables are
 * printed even when a signal stopped the run, but the replay's Finish is reached only without an
 * interruption.
 */
#include "LevelsRun.h"

#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "RunProgress.h"
#include "engine/platform/KeyInput.h"
#include "game/bots/Bot.h"
#include "game/bots/LevelRunner.h"
#include "game/bots/RunReport.h"
#include "game/replay/LevelHold.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayStart.h"
#include "game/session/GameSession.h"

Tarvo::BotChoice BotOf(const LaunchOptions& options) {
    // The option is in milliseconds and the bot's limit in seconds: 180 becomes 0.18.
    return {options.bot.empty() ? "idle" : options.bot, options.reactionMs / 1000.0f,
            options.maxDegreesPerSecond, options.continueRate};
}

bool ProgressOnTerminal(const LaunchOptions& options) {
    // Asks about stderr because the tables go to stdout, which may be sent to a file while the
    // terminal still shows progress.
    return options.headless && options.levels > 0 && isatty(fileno(stderr));
}

int RunLevels(Tarvo::GameSession& session, const LaunchOptions& options, uint64_t seed,
              const std::atomic<int>& interrupted) {
    const std::unique_ptr<Tarvo::Bot> bot = Tarvo::MakeBot(BotOf(options), seed);
    if (options.botKeys)
        bot->PlayByKeys([](Engine::KeyCode key, bool pressed) {
            if (pressed)
                Engine::KeyInput::Press(key);
            else
                Engine::KeyInput::Release(key);
        });
    Tarvo::RunReport report =
        options.reportPath.empty() ? Tarvo::RunReport() : Tarvo::RunReport(options.reportPath);
    const Tarvo::LevelHold hold(options.level);
    // Applied here for the first attempt and again in OnAttempt for the one that follows.
    hold.Apply();
    std::unique_ptr<Tarvo::ReplayWriter> replay;
    if (!options.replayOut.empty()) {
        std::filesystem::create_directories(options.replayOut);
        replay = std::make_unique<Tarvo::ReplayWriter>(
            std::filesystem::path(options.replayOut) / fmt::format("tarvo-{}.replay", seed),
            Tarvo::StartOfReplay(seed, options.dt, options.level));
    }
    RunProgress progress(options.levels, ProgressOnTerminal(options));
    Tarvo::LevelRunner runner(
        [&] {
            // Looked at between steps, so a signal lets the current step finish.
            if (interrupted) return false;
            session.Step();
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
    progress.Finish();
    std::fputs(report.Tables().c_str(), stdout);
    // 128 + the signal, as a shell reports a run that a signal stopped.
    if (outcome == Tarvo::LevelRunner::Outcome::Interrupted) return 128 + interrupted;
    if (replay) replay->Finish();
    // The replay asked for and not written whole is a failed run; its error is logged.
    if (replay && replay->Failed()) return 1;
    return outcome == Tarvo::LevelRunner::Outcome::Played ? 0 : 1;
}
