#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/messaging/NotificationSystem.h"

// The bus against a plain list of callbacks. On a shared machine the speed of both moves by up
// to 2x from minute to minute; compare them from one run with
// --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true.

namespace {

struct BenchEvent final {
    int m_value;
};

class Listener : public Engine::Component, public Tarvo::Handles<BenchEvent> {
public:
    void HandleEvent(const BenchEvent& e) { benchmark::DoNotOptimize(m_sum += e.m_value); }
    long m_sum = 0;
};

// Reported as the time per delivered handler call, next to the time per Publish.
void CountDeliveries(benchmark::State& state, int handlers) {
    state.counters["per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * handlers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<Listener*> MakeListeners(int count) {
    std::vector<Listener*> listeners;
    for (int i = 0; i < count; ++i)
        listeners.push_back(&Engine::GameObject::Create("Listener").AddComponent<Listener>());
    return listeners;
}

// One Publish reaching `range(0)` live subscribers.
void BM_BusPublish(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (Listener* l : MakeListeners(count)) Tarvo::NotificationSystem::Subscribe(l);
    for (auto _ : state) Tarvo::NotificationSystem::Publish(BenchEvent{1});
    CountDeliveries(state, count);
}
BENCHMARK(BM_BusPublish)->Arg(1)->Arg(10)->Arg(100);

// The same calls through a plain list of callbacks: no lock, no liveness test.
void BM_FunctionVectorBaseline(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::function<void(const BenchEvent&)>> handlers;
    for (Listener* l : MakeListeners(count))
        handlers.emplace_back([l](const BenchEvent& e) { l->HandleEvent(e); });
    for (auto _ : state) {
        const BenchEvent event{1};
        for (size_t i = handlers.size(); i-- > 0;) handlers[i](event);
    }
    CountDeliveries(state, count);
}
BENCHMARK(BM_FunctionVectorBaseline)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
