#include <benchmark/benchmark.h>

#include "TriggerWorkload.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// The overlap pass alone (placing every collider, broad and narrow phase, finding begins) on
// the trigger workload two seconds in. Argument 0: lines; argument 1: 1 when lines also meet
// each other, which the standard workload leaves out.
void BM_OverlapPass(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::PhysicsWorld physics(runtime);
    Engine::SceneManager::RegisterScene("Workload", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Workload");
    Bench::TriggerWorkload workload(physics, static_cast<int>(state.range(0)));
    if (state.range(1))
        physics.SetLayerCollision(Bench::TriggerWorkload::kLineLayer,
                                  Bench::TriggerWorkload::kLineLayer, true);
    for (int i = 0; i < 120; ++i) runtime.RunFrame(1.0f / 60);

    for (auto _ : state) physics.RunOverlapPass();
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
}
BENCHMARK(BM_OverlapPass)
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->ArgNames({"lines", "linesMeet"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
