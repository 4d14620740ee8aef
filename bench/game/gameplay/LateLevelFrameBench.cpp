#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/scenes/GameComponents.h"

namespace {

// One frame of the real game scene at the peak of a late level: `range(0)` lines in flight with
// their colliders active, spread between the launch circle and the ring, none touching a ball.
void BM_LateLevelFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tarvo-bench-frame";
    std::filesystem::remove_all(data);
    Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
    {
        Engine::Runtime runtime;
        Engine::Application::SetPersistentDataPath(data.string());
        Engine::PhysicsWorld physics(runtime);
        Tarvo::ConfigurePhysics(physics);
        Engine::HeadlessBackend backend(runtime);
        Engine::Random::InitState(7);
        Tarvo::RegisterEverything();
        Engine::SceneFile::RegisterScenes("Scenes");
        Engine::SceneManager::LoadScene("Game");
        backend.RunFrames(1);
        Tarvo::Game::User()->m_level = 40;
        // The level stays in its menu, so no wave adds lines while the frames are measured.
        Tarvo::GameController& level = *Tarvo::GameController::Instance();
        const auto lines = static_cast<int>(state.range(0));
        for (int i = 0; i < lines; ++i) {
            const float angle = static_cast<float>(i) * 137.5f;
            level.GenerateLine(angle, 0, 4.0f + 10.0f * static_cast<float>(i) / lines, i % 2, 0,
                               i % 5 == 4 ? Tarvo::LaserShape::Hole : Tarvo::LaserShape::Normal);
        }
        // Stand still, so the measured frames all look alike.
        for (Tarvo::Move* move : runtime.FindObjectsOfType<Tarvo::Move>()) move->m_speed = 0;
        backend.RunFrames(2);
        for (auto _ : state) backend.RunFrames(1);
        state.counters["lines"] = static_cast<double>(runtime.FindObjectsOfType<Tarvo::Move>().size());
    }
    Engine::Resources::SetRoot({});
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LateLevelFrame)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
