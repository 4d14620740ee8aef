// Rendering the loopback mix: 32 sources playing at once (looping, each at its own pitch) into
// one 10 ms buffer of 48 kHz stereo, as a frame of a headless run renders it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kSources = 32;
constexpr int kBufferFrames = 480;  // 10 ms at 48 kHz

void BM_LoopbackMixOf32Sources(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::PcmSound sound{Engine::AudioDevice::kLoopbackRate, 1, {}};
    for (int i = 0; i < Engine::AudioDevice::kLoopbackRate; ++i)
        sound.samples.push_back(int16_t(8000 * std::sin(2 * M_PI * 220 * i / 48000.0)));
    const std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClip::Create("tone", sound);
    for (int i = 0; i < kSources; ++i) {
        auto& source = Engine::GameObject::Create("Source").AddComponent<Engine::AudioSource>();
        source.m_clip = clip;
        source.m_loop = true;
        source.m_pitch = 0.5f + float(i) / kSources;
        source.transform().SetPosition({float(i % 8) - 4, 0, 0});
        source.Play();
    }
    for (auto _ : state) Engine::AudioEngine::Render(kBufferFrames);
}
BENCHMARK(BM_LoopbackMixOf32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
