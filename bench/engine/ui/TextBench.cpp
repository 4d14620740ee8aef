#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfText.h"

namespace {

// The first use of a glyph: FreeType renders it and the atlas packs it. Per glyph.
void BM_GlyphFirstUse(benchmark::State& state) {
    const auto mode = Engine::GlyphRenderMode(state.range(0));
    const int pixelSize = int(state.range(1));
    const auto font = Engine::Font::System();
    const std::u32string letters =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%";
    std::unique_ptr<Engine::GlyphCache> cache;
    for (auto _ : state) {
        // The last round's cache goes, and a new one is made, outside the timing.
        state.PauseTiming();
        cache = std::make_unique<Engine::GlyphCache>(font, mode, pixelSize);
        state.ResumeTiming();
        for (char32_t c : letters) benchmark::DoNotOptimize(cache->Get(c));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(letters.size()));
}
BENCHMARK(BM_GlyphFirstUse)
    ->ArgNames({"sdf", "px"})
    ->Args({0, 36})
    ->Args({1, 48})
    ->Unit(benchmark::kMillisecond);

// A HUD's worth of text on a 1080 x 1920 canvas: 20 distance-field texts of which one, the
// percentage, changes every frame; the canvas lays out and submits them all. Per frame.
void BM_Canvas20SdfTexts(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
    Engine::Screen::SetSize(1080, 1920);
    auto& canvasObject = Engine::GameObject::Create("Canvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    std::vector<Engine::SdfText*> texts;
    for (int i = 0; i < 20; ++i) {
        auto& object = Engine::GameObject::Create("Text" + std::to_string(i));
        object.transform().SetParent(&canvasObject.transform(), false);
        auto& rect = Engine::RectTransform::Of(object);
        rect.m_anchorMin = rect.m_anchorMax = {0.5f, 1};
        rect.m_sizeDelta = {900, 90};
        rect.m_anchoredPosition = {0, -60 - 90 * float(i)};
        auto& text = object.AddComponent<Engine::SdfText>();
        text.m_text = i == 0 ? "0%" : "Level " + std::to_string(i) + " completed";
        text.m_fontSize = 48;
        text.m_alignment = Engine::Alignment::MiddleCenter;
        texts.push_back(&text);
    }
    Engine::RenderQueue queue;
    canvas.Submit(queue, nullptr);  // renders every glyph once
    int percent = 0;
    for (auto _ : state) {
        texts[0]->m_text = std::to_string(percent++ % 101) + "%";
        queue.Clear();
        canvas.Submit(queue, nullptr);
        benchmark::DoNotOptimize(queue.Vertices().data());
    }
    Engine::Resources::SetRoot({});
}
BENCHMARK(BM_Canvas20SdfTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
