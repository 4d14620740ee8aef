#include "LevelsRun.h"

#include <unistd.h>

#include <cstdio>

#include <filesystem>

#include <fmt/format.h>

#include "RunProgress.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Screen.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/simulation/ContentHash.h"
#include "game/simulation/GreedyBot.h"
#include "game/simulation/IdleBot.h"
#include "game/simulation/LevelHold.h"
#include "game/simulation/LevelRunner.h"
#include "game/simulation/OracleBot.h"
#include "game/simulation/Replay.h"
#include "game/simulation/RunReport.h"

std::unique_ptr<Tarvo::Bot> MakeBot(const LaunchOptions& options, uint64_t seed) {
    std::unique_ptr<Tarvo::Bot> bot;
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
    return options.headless && options.levels > 0 && isatty(fileno(stderr));
}

int RunLevels(Engine::HeadlessBackend& backend, const LaunchOptions& options, uint64_t seed,
              const std::atomic<int>& interrupted) {
    const std::unique_ptr<Tarvo::Bot> bot = MakeBot(options, seed);
    Tarvo::RunReport report =
        options.reportPath.empty() ? Tarvo::RunReport() : Tarvo::RunReport(options.reportPath);
    const Tarvo::LevelHold hold(options.level);
    hold.Apply();
    const Tarvo::UserData* user = Tarvo::Game::User();
    std::unique_ptr<Tarvo::ReplayWriter> replay;
    if (!options.replayOut.empty()) {
        std::filesystem::create_directories(options.replayOut);
        replay = std::make_unique<Tarvo::ReplayWriter>(
            std::filesystem::path(options.replayOut) / fmt::format("tarvo-{}.replay", seed),
            Tarvo::Replay::Start{TARVO_VERSION, Tarvo::ContentHash(Engine::Resources::Root()), seed,
                                 backend.Step(), Engine::Screen::Width(), Engine::Screen::Height(),
                                 user ? Engine::Json::Write(*user) : std::string("{}"),
                                 options.level});
    }
    RunProgress progress(options.levels, ProgressOnTerminal(options));
    Tarvo::LevelRunner runner(
        [&] {
            if (interrupted) return false;
            if (replay) replay->BeforeFrame();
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
    progress.Finish();
    std::fputs(report.Tables().c_str(), stdout);
    // 128 + the signal, as a shell reports a run that a signal stopped.
    if (outcome == Tarvo::LevelRunner::Outcome::Interrupted) return 128 + interrupted;
    return outcome == Tarvo::LevelRunner::Outcome::Played ? 0 : 1;
}
