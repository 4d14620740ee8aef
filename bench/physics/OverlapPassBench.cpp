#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "LineMover.h"
#include "RingSpinner.h"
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

// The overlap pass alone: placing every collider, broad and narrow phase with the sweeps of
// what moved, finding begins. Before each pass the lines and the ring move on by a frame, as
// their updates would move them; the moves are not timed.
void BM_OverlapPass(benchmark::State& state) {
    RunningWorkload running(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<Engine::Component*> movers;
    for (Bench::LineMover* line : running.runtime.FindObjectsOfType<Bench::LineMover>())
        movers.push_back(line);
    for (Bench::RingSpinner* ring : running.runtime.FindObjectsOfType<Bench::RingSpinner>())
        movers.push_back(ring);
    double contacts = 0;
    Measure(state, [&] {
        for (Engine::Component* mover : movers) mover->Update();
        const auto start = std::chrono::steady_clock::now();
        running.physics.RunOverlapPass();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        contacts += static_cast<double>(running.physics.ContactCount());
    });
    state.counters["contacts"] =
        benchmark::Counter(contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapPass)
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->ArgNames({"lines", "linesMeet"})
    ->UseManualTime()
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
