#include <benchmark/benchmark.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

// A component with a little real work: it moves its object a step each frame.
class Drifter : public Engine::Component {
public:
    void Update() override {
        Engine::Vector3 p = transform().LocalPosition();
        p.x += Engine::Time::DeltaTime();
        transform().SetLocalPosition(p);
    }
    void Tick() {}
};

// One frame with 1,000 components updating and 100 delayed calls pending (none due).
void BM_FrameWith1000ComponentsAnd100PendingCalls(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Bench");
    Drifter* first = nullptr;
    for (int i = 0; i < 1000; ++i) {
        Drifter& d = Engine::GameObject::Create("Drifter").AddComponent<Drifter>();
        if (!first) first = &d;
    }
    for (int i = 0; i < 100; ++i)
        Engine::Component::Invoke(first, &Drifter::Tick, 1e9f + static_cast<float>(i), "Tick");
    runtime.RunFrame(1.0f / 60);  // Start pass
    for (auto _ : state) runtime.RunFrame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000ComponentsAnd100PendingCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
