#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

#include "TriggerWorkload.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Every allocation of the process, so a benchmark can show how many one step makes.
std::atomic<long> g_allocations{0};

}  // namespace

// The replacements pair malloc with free on purpose; the compiler, seeing the standard names
// inlined, takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The trigger workload two seconds in. `linesMeet`: lines also meet each other, which the
// standard workload leaves out.
struct RunningWorkload {
    RunningWorkload(int lines, bool linesMeet) {
        Engine::SceneManager::RegisterScene("Workload", [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Workload");
        workload.emplace(physics, lines);
        if (linesMeet)
            physics.SetLayerCollision(Bench::TriggerWorkload::kLineLayer,
                                      Bench::TriggerWorkload::kLineLayer, true);
        for (int i = 0; i < 120; ++i) runtime.RunFrame(1.0f / 60);
    }

    Engine::Runtime runtime;
    Engine::PhysicsWorld physics{runtime};
    std::optional<Bench::TriggerWorkload> workload;
};

// Counts what `run` allocates per iteration, after the loop.
template <class F>
void Measure(benchmark::State& state, F run) {
    const long before = g_allocations;
    for (auto _ : state) run();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations - before),
                                                  benchmark::Counter::kAvgIterations);
}

// The overlap pass alone: placing every collider, broad and narrow phase, finding begins.
void BM_OverlapPass(benchmark::State& state) {
    RunningWorkload running(static_cast<int>(state.range(0)), state.range(1) != 0);
    Measure(state, [&] { running.physics.RunOverlapPass(); });
    state.counters["contacts"] = static_cast<double>(running.physics.ContactCount());
}
BENCHMARK(BM_OverlapPass)
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->ArgNames({"lines", "linesMeet"})
    ->Unit(benchmark::kMicrosecond);

// Whole engine frames of the moving workload: the updates, the pass and its reports.
void BM_WorkloadFrame(benchmark::State& state) {
    RunningWorkload running(static_cast<int>(state.range(0)), false);
    Measure(state, [&] { running.runtime.RunFrame(1.0f / 60); });
}
BENCHMARK(BM_WorkloadFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->ArgName("lines")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
