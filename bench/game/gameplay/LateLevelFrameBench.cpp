#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SkinColorDisplay.h"
#include "game/session/GameSession.h"

namespace {

constexpr float kMaxTurn = 30;        // degrees a frame, a quick finger
constexpr double kWarmUpSeconds = 1;  // of each attempt: the first waves reach the ring

// Turns the ring, as a careful player would, so the ball of the nearest incoming line's colour
// meets it; a hole line is met along its travel.
void Aim(Engine::Runtime& runtime) {
    const Tarvo::Move* nearest = nullptr;
    float nearestDistance = 0;
    for (const Tarvo::Move* line : runtime.FindObjectsOfType<Tarvo::Move>()) {
        const Engine::Vector3 p = line->transform().Position();
        if (glm::dot(p, line->Direction()) >= 0) continue;  // past the centre
        const float distance = glm::length(Engine::Vector2(p));
        if (!nearest || distance < nearestDistance) nearest = line, nearestDistance = distance;
    }
    auto players = runtime.FindObjectsOfType<Tarvo::PlayerController>();
    if (!nearest || players.empty()) return;
    const int type = nearest->gameObject().GetComponent<Tarvo::SkinColorDisplay>()->m_type;
    const float from = nearest->transform().Rotation();
    const float wanted = type == 1 ? from + 180 : from;  // ball 1 sits opposite ball 0
    Tarvo::PlayerController& player = *players.front();
    player.m_angle +=
        std::clamp(std::remainder(wanted - player.m_angle, 360.0f), -kMaxTurn, kMaxTurn);
}

// Loads the real game scene afresh at level `level` and starts it.
void StartAttempt(Engine::HeadlessBackend& backend, int level) {
    Tarvo::UserData& user = *Tarvo::Game::User();
    user.m_level = level;
    user.m_coefDifficulty = 1;
    user.m_continue = 0;
    Engine::SceneManager::LoadScene("Game");
    backend.RunFrames(1);
    Tarvo::GameController::StartGameStatic();
}

// Frames of live play at a late level, `range(0)`: the level started, its waves launching, the
// lines flying in at the level's speed and breaking on the ring, which a careful player turns
// between frames (not timed). Each attempt's first second, before the waves reach the ring, is
// not measured; when an attempt ends, the level is loaded again (not timed). That player seldom
// lasts more than a few seconds of a late level, so these are mostly its opening waves.
// `sound`: silent, as a headless run that nobody hears plays, or with the frame-clock mix.
void LateLevelFrames(benchmark::State& state, Tarvo::GameSession::Sound sound) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarvo-bench-frame";
    std::filesystem::remove_all(data);
    {
        Tarvo::GameSession::Settings settings;
        settings.assets = TARVO_ASSETS_DIR;
        settings.dataDir = data.string();
        settings.sound = sound;
        Tarvo::GameSession session(settings);
        Engine::Runtime& runtime = session.Runtime();
        Engine::HeadlessBackend backend(runtime);
        session.SetHost(backend);
        Engine::Random::InitState(7);
        // The game as it starts: the start scene, with the profile that outlives every scene,
        // leads on to the game scene.
        session.Load();
        session.StepToGameScene();
        const int level = static_cast<int>(state.range(0));
        StartAttempt(backend, level);
        const int warmUpFrames = static_cast<int>(kWarmUpSeconds / backend.Step());
        std::vector<double> frames;
        double lines = 0;
        double breaks = 0;
        double mostLines = 0;
        int played = 0;  // frames of the current attempt
        float broken = 0;
        for (auto _ : state) {
            const Tarvo::GameController* controller = Tarvo::GameController::Instance();
            while (!controller || Tarvo::GameController::IsGameOver() || played < warmUpFrames) {
                if (!controller || Tarvo::GameController::IsGameOver()) {
                    StartAttempt(backend, level);
                    played = 0;
                } else {
                    Aim(runtime);
                    backend.RunFrames(1);
                    ++played;
                }
                controller = Tarvo::GameController::Instance();
                broken = controller ? controller->LevelProgression() : 0;
            }
            Aim(runtime);
            const auto start = std::chrono::steady_clock::now();
            backend.RunFrames(1);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
            ++played;
            const auto inFlight =
                static_cast<double>(runtime.FindObjectsOfType<Tarvo::Move>().size());
            lines += inFlight;
            mostLines = std::max(mostLines, inFlight);
            const float now = controller->LevelProgression();
            breaks += now - broken;
            broken = now;
        }
        const auto n = static_cast<double>(frames.size());
        std::sort(frames.begin(), frames.end());
        state.counters["lines"] = lines / n;
        state.counters["breaks"] = breaks / n;
        state.counters["most_lines"] = mostLines;
        state.counters["p99_us"] = frames[(frames.size() * 99 + 99) / 100 - 1] * 1e6;
    }
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(data);
}
void BM_LateLevelFrame(benchmark::State& state) {
    LateLevelFrames(state, Tarvo::GameSession::Sound::None);
}
void BM_LateLevelFrameWithMix(benchmark::State& state) {
    LateLevelFrames(state, Tarvo::GameSession::Sound::FrameClockMix);
}
BENCHMARK(BM_LateLevelFrame)
    ->Arg(50)
    ->Arg(100)
    ->ArgName("level")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LateLevelFrameWithMix)
    ->Arg(50)
    ->Arg(100)
    ->ArgName("level")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
