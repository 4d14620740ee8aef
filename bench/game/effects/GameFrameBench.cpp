// A busy game frame through the real OpenGL ES device on SDL's offscreen driver, at a phone's
// 1080 × 1920: 300 sprites, 200 particles, the distortion pass and "texts" distance-field texts
// on a canvas (three of them changing every frame, as a score, a percentage and a timer do).
// "CPU" is the main thread's time per frame (simulation, queue building, GL submission); "fps"
// counts whole frames with the GPU's work finished.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "game/effects/DistortionImageEffect.h"

namespace {

constexpr int kDistortionLayer = 8;

std::shared_ptr<Engine::Texture> Solid(Engine::Color color, int size) {
    auto texture = std::make_shared<Engine::Texture>("solid", size, size);
    texture->Fill(color);
    return texture;
}

// Rewrites its text every frame from a frame counter, in the way a HUD's score does.
class FrameCounterText : public Engine::Component {
public:
    std::string prefix;
    std::string suffix;
    int modulo = 1000;

    void Update() override {
        m_text->m_text = prefix + std::to_string(m_frame++ % modulo) + suffix;
    }
    void Awake() override { m_text = gameObject().GetComponent<Engine::SdfText>(); }

private:
    Engine::SdfText* m_text = nullptr;
    int m_frame = 0;
};

void BuildHud(int texts) {
    Engine::GameObject& canvasObject = Engine::GameObject::Create("Canvas");
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.m_uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.m_referenceResolution = {720, 1280};
    scaler.m_matchWidthOrHeight = 0.5f;
    canvasObject.AddComponent<Engine::Canvas>();
    for (int i = 0; i < texts; ++i) {
        Engine::GameObject& o = Engine::GameObject::Create("Text" + std::to_string(i));
        o.transform().SetParent(&canvasObject.transform(), false);
        auto& rect = Engine::RectTransform::Of(o);
        rect.m_anchorMin = rect.m_anchorMax = {0.5f, 1};
        rect.m_sizeDelta = {640, 56};
        rect.m_anchoredPosition = {0, -40 - 60 * float(i)};
        auto& text = o.AddComponent<Engine::SdfText>();
        text.m_text = "Level " + std::to_string(i + 1) + " completed";
        text.m_fontSize = 32 + float(i % 3) * 8;
        text.m_alignment = Engine::Alignment::MiddleCenter;
        if (i < 3) {
            auto& counter = o.AddComponent<FrameCounterText>();
            counter.prefix = i == 0 ? "Score " : "";
            counter.suffix = i == 1 ? "%" : (i == 2 ? " s" : "");
            counter.modulo = i == 1 ? 101 : 100000;
        }
    }
}

void BuildScene(int texts) {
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
    BuildHud(texts);
}

void BM_GameFrame1080x1920(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Runtime runtime;  // first: the window sets its screen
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
        Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
        Engine::Random::InitState(1);
        Engine::GlGraphicsDevice device(
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl"),
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Blit.glsl"));
        device.SetScreenSize(window->PixelWidth(), window->PixelHeight());
        Engine::RenderPipeline pipeline(runtime, device);
        Engine::HeadlessBackend backend(runtime);
        const int texts = int(state.range(0));
        Engine::SceneManager::RegisterScene("Bench",
                                            [texts](Engine::Scene&) { BuildScene(texts); });
        Engine::SceneManager::LoadScene("Bench");
        // The emitter fills up, the pool settles, the counters' digits reach the glyph atlas.
        backend.RunFrames(60);
        device.Finish();
        const Engine::Texture* atlas =
            texts ? Engine::FontCache::Current().DefaultSdfFont()->AtlasTexture().get() : nullptr;
        const uint64_t atlasBefore = atlas ? atlas->Version() : 0;
        for (auto _ : state) {
            backend.RunFrames(1);
            window->Swap();
            device.Finish();
        }
        state.counters["fps"] =
            benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draws"] = double(device.DrawCalls());
        // Changes of the glyph atlas, each a new upload: 0 once every glyph in use is packed.
        if (atlas) state.counters["atlas_changes"] = double(atlas->Version() - atlasBefore);
    }
    Engine::Resources::SetRoot({});
}
// Without and with the HUD's texts, so that their share of the frame shows.
BENCHMARK(BM_GameFrame1080x1920)
    ->ArgName("texts")
    ->Arg(0)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
