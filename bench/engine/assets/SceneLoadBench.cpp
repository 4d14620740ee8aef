/*
 * Measures two costs on one generated JSON scene: reading its file, and replacing the current
 * scene with it. A fixture registers the component type, writes the scene to a temporary folder
 * and makes that folder the resource root, so it has to exist before scenes are registered or
 * loaded.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {

// Stands in for a laser line segment: a few numbers, a colour and references.
class Segment : public Engine::Component {
public:
    float m_speed = 0;
    int m_type = 0;
    Engine::Color m_color;
    Engine::Vector2 m_size{1, 1};
    Engine::Ref<Engine::GameObject> m_line;
    Engine::Ref<Segment> m_next;

    // Hands over each field by reference under its JSON key; the keys must match those that
    // GameSizedScene writes under "fields".
    template <class V>
    void Fields(V& v) {
        v("m_speed", m_speed);
        v("m_type", m_type);
        v("m_color", m_color);
        v("m_size", m_size);
        v("m_line", m_line);
        v("m_next", m_next);
    }
};

// 40 lines of 5 segments under one root: 241 objects, 240 components with references.
std::string GameSizedScene() {
    nlohmann::json lines = nlohmann::json::array();
    int id = 1;
    for (int line = 0; line < 40; ++line) {
        const int lineId = id++;
        nlohmann::json segments = nlohmann::json::array();
        for (int s = 0; s < 5; ++s) {
            const int componentId = id++;
            segments.push_back({
                {"name", "Segment" + std::to_string(s)},
                {"transform", {{"position", {s * 1.5, 0, 0}}, {"rotation", s * 10}}},
                {"components",
                 {{{"type", "Segment"},
                   {"id", componentId},
                   {"fields",
                    {{"m_speed", 2.5},
                     {"m_type", s % 3},
                     {"m_color", {1, 0.5, 0.25, 1}},
                     {"m_size", {1, 0.2}},
                     {"m_line", lineId},
                     {"m_next", s < 4 ? nlohmann::json(componentId + 1) : nullptr}}}}}},
            });
        }
        // The line's own component refers to the object that holds it, and has no id because
        // nothing points to it.
        lines.push_back({{"id", lineId},
                         {"name", "Line" + std::to_string(line)},
                         {"transform", {{"rotation", line * 9}}},
                         {"components", {{{"type", "Segment"}, {"fields", {{"m_line", lineId}}}}}},
                         {"children", segments}});
    }
    nlohmann::json root = {{"name", "Lines"}, {"children", lines}};
    return nlohmann::json({{"objects", {root}}}).dump(1);
}

struct SceneFixture {
    SceneFixture() {
        Engine::ComponentRegistry::Instance().Register<Segment>();
        // The process id keeps benchmark processes that run at the same time out of each other's
        // folder.
        folder =
            std::filesystem::temp_directory_path() / ("tarvo-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the text is flushed before a
        // benchmark opens the file.
        std::ofstream(folder / "Game.scene") << GameSizedScene();
        Engine::Resources::SetRoot(folder);
    }
    ~SceneFixture() {
        Engine::Resources::SetRoot({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BM_ReadSceneFile(benchmark::State& state) {
    SceneFixture fixture;
    Engine::Runtime runtime;
    Engine::AssetFile file{"Game", fixture.folder / "Game.scene"};
    for (auto _ : state) benchmark::DoNotOptimize(Engine::SceneFile::FromFile(file));
}
BENCHMARK(BM_ReadSceneFile)->Unit(benchmark::kMillisecond);

// A scene load as the game does it: the old scene torn down, the parsed file built and woken.
void BM_LoadGameSizedScene(benchmark::State& state) {
    // Declared before the runtime and so destroyed after it: the root and the folder outlast the
    // runtime.
    SceneFixture fixture;
    Engine::Runtime runtime;
    Engine::SceneFile::RegisterScenes();
    for (auto _ : state) Engine::SceneManager::LoadScene("Game");
    size_t objects = 0;
    // Null slots are skipped. The count is taken once, after the last load; well over 241 would
    // mean that earlier scenes were still alive.
    for (const auto& object : runtime.Objects()) objects += object != nullptr;
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadGameSizedScene)->Unit(benchmark::kMillisecond);

}  // namespace
