// A busy game frame through the real OpenGL ES device on SDL's offscreen driver, at a phone's
// 1080 × 1920: 300 sprites, 200 particles and the distortion pass. "CPU" is the main thread's
// time per frame (simulation, queue building, GL submission); "fps" counts whole frames with
// the GPU's work finished.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/GlGraphicsDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/effects/DistortionImageEffect.h"

namespace {

constexpr int kDistortionLayer = 8;

std::shared_ptr<Engine::Texture> Solid(Engine::Color color, int size) {
    auto texture = std::make_shared<Engine::Texture>("solid", size, size);
    texture->Fill(color);
    return texture;
}

void BuildScene(Engine::Scene&) {
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.m_orthographicSize = 9.6f;
    camera.m_cullingMask = Engine::LayerMask::Of({0});
    auto& effect = cameraObject.AddComponent<Tarvo::DistortionImageEffect>();
    effect.distortionLayers = Engine::LayerMask::Of({kDistortionLayer});
    effect.compositeShader =
        Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/DistortionComposite.glsl");

    // Two textures, as lines and balls use: a few batches, not one per sprite.
    const std::shared_ptr<Engine::Sprite> sprites[] = {
        Engine::Sprite::FromTexture(Solid({1, 0.3f, 0.2f, 1}, 32), 100),
        Engine::Sprite::FromTexture(Solid({0.2f, 0.8f, 1, 0.8f}, 32), 100)};
    for (int i = 0; i < 300; ++i) {
        Engine::GameObject& o = Engine::GameObject::Create("Sprite");
        o.transform().SetPosition(
            {Engine::Random::Range(-5.0f, 5.0f), Engine::Random::Range(-9.0f, 9.0f), 0});
        o.transform().SetLocalRotation(Engine::Random::Range(0.0f, 360.0f));
        o.transform().SetLocalScale({4, 0.5f, 1});
        auto& r = o.AddComponent<Engine::SpriteRenderer>();
        r.m_sprite = sprites[i / 150];
        r.m_sortingOrder = i / 150;
    }
    Engine::GameObject& emitter = Engine::GameObject::Create("Sparks");
    auto& particles = emitter.AddComponent<Engine::ParticleSystem>();
    particles.m_maxParticles = 200;
    particles.m_rateOverTime = 400;
    particles.m_startLifetimeMin = particles.m_startLifetimeMax = 1;
    particles.m_startSizeMin = 0.1f;
    particles.m_startSizeMax = 0.3f;
    particles.m_sprite = sprites[0];
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& wave = Engine::GameObject::Create("Shock wave");
        wave.SetLayer(kDistortionLayer);
        wave.transform().SetPosition({-3.0f + 3 * i, 2.0f * i - 2, 0});
        auto& r = wave.AddComponent<Engine::SpriteRenderer>();
        r.m_sprite = Engine::Sprite::FromTexture(Solid({0.7f, 0.4f, 0, 1}, 256), 100);
    }
}

void BM_GameFrame1080x1920(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::SdlWindow::Settings settings;
    settings.width = 1080;
    settings.height = 1920;
    settings.vsync = false;
    std::unique_ptr<Engine::SdlWindow> window;
    try {
        window = std::make_unique<Engine::SdlWindow>(settings);
    } catch (const Engine::SdlError& e) {
        state.SkipWithError(e.what());
        return;
    }
    {
        Engine::Runtime runtime;
        Engine::Random::InitState(1);
        Engine::GlGraphicsDevice device(
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl"),
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Blit.glsl"));
        device.SetScreenSize(window->PixelWidth(), window->PixelHeight());
        Engine::RenderPipeline pipeline(runtime, device);
        Engine::HeadlessBackend backend(runtime);
        Engine::SceneManager::RegisterScene("Bench", BuildScene);
        Engine::SceneManager::LoadScene("Bench");
        backend.RunFrames(60);  // the emitter fills up, the pool settles
        device.Finish();
        for (auto _ : state) {
            backend.RunFrames(1);
            window->Swap();
            device.Finish();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draws"] = double(device.DrawCalls());
    }
}
BENCHMARK(BM_GameFrame1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
