#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/bots/BotFactory.h"
#include "game/bots/GreedyBot.h"
#include "game/bots/LevelRunner.h"
#include "game/bots/OracleBot.h"
#include "game/session/GameSession.h"

namespace {

// Whole level attempts as `tarvo --levels` plays them, a bot at the controls (`--bot greedy`
// with a person's limits, or `--bot oracle` with the same turning speed): each attempt from the end-of-level screen of the one before (tapped
// through, the fade, the level's load) to its decision and profile update. Every attempt is
// played at `range(0)`, the level and the difficulty set back after each one. Counted in
// attempts per second of the process's CPU time.
template <typename MakeBot>
void Attempts(benchmark::State& state, MakeBot makeBot) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarvo-bench-bots";
    std::filesystem::remove_all(data);
    {
        // As `tarvo --levels` plays: nobody hears it.
        Tarvo::GameSession::Settings settings;
        settings.assets = TARVO_ASSETS_DIR;
        settings.dataDir = data.string();
        settings.sound = Tarvo::GameSession::Sound::None;
        Tarvo::GameSession session(settings);
        Engine::HeadlessBackend backend(session.Runtime());
        session.SetHost(backend);
        Engine::Random::InitState(7);
        session.Load();
        session.StepToGameScene();
        const int level = static_cast<int>(state.range(0));
        const auto setLevel = [level] {
            Tarvo::UserData& user = *Tarvo::Game::User();
            user.m_level = level;
            user.m_coefDifficulty = 1;
        };
        setLevel();
        Engine::SceneManager::LoadScene("Game");
        backend.RunFrames(1);

        auto bot = makeBot();
        bot.SetContinueRate(0.5, 7);
        Tarvo::LevelRunner runner(
            [&backend] {
                backend.RunFrames(1);
                return true;
            },
            bot);
        double wins = 0;
        double playSeconds = 0;
        runner.OnAttempt([&](const Tarvo::AttemptRecord& record) {
            wins += record.won ? 1 : 0;
            playSeconds += record.playSeconds;
            setLevel();
        });
        for (auto _ : state)
            if (runner.Run(1) != Tarvo::LevelRunner::Outcome::Played) {
                state.SkipWithError("an attempt did not end");
                break;
            }
        state.SetItemsProcessed(state.iterations());
        const auto attempts = static_cast<double>(state.iterations());
        state.counters["win_rate"] = wins / attempts;
        state.counters["play_s"] = playSeconds / attempts;
    }
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(data);
}
void BM_GreedyAttempts(benchmark::State& state) {
    Attempts(state, [] { return Tarvo::GreedyBot({}); });
}
void BM_OracleAttempts(benchmark::State& state) {
    Attempts(state, [] { return Tarvo::OracleBot(Tarvo::BotChoice{}.maxDegreesPerSecond); });
}
BENCHMARK(BM_GreedyAttempts)
    ->Arg(1)
    ->Arg(50)
    ->ArgName("level")
    ->MeasureProcessCPUTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OracleAttempts)
    ->Arg(1)
    ->Arg(50)
    ->ArgName("level")
    ->MeasureProcessCPUTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
