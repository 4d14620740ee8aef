// The designer's hierarchy and data files as the game reads them: a scene file (built into a
// fresh engine and run for two frames, as a scene load would), a prefab (loaded and placed)
// or a data asset of the game's designer data. An input starting with 'P' is a prefab, one
// starting with 'D' a data asset, each without that letter; any other input is a scene file.
// The only errors allowed out are the engine's own, which name the file.
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzAssets.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderFileError.h"
#include "game/data/GameData.h"
#include "game/session/GameSession.h"

namespace {

constexpr int kFramesRun = 2;

void LoadScene(Engine::HeadlessBackend& backend) {
    std::shared_ptr<Engine::SceneFile> file = Engine::Resources::Load<Engine::SceneFile>("Fuzz/Input");
    if (!file) return;
    Engine::SceneManager::RegisterScene("Fuzz", [file](Engine::Scene& scene) { file->Build(scene); });
    Engine::SceneManager::LoadScene("Fuzz");
    backend.RunFrames(kFramesRun);
}

void PlacePrefab(Engine::HeadlessBackend& backend) {
    std::shared_ptr<Engine::Prefab> prefab = Engine::Resources::Load<Engine::Prefab>("Fuzz/Input");
    if (!prefab) return;
    Engine::Instantiate(prefab->Root());
    backend.RunFrames(kFramesRun);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzAssets assets;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const char kind = input.empty() ? 0 : input.front();
    if (kind == 'P' || kind == 'D') input.remove_prefix(1);

    // The game's engine as its session puts it together, loading nothing of its own.
    Tarvo::GameSession session;
    Engine::HeadlessBackend backend(session.Runtime());
    assets.Write(kind == 'P' ? "Input.prefab" : kind == 'D' ? "Input.json" : "Input.scene", input);
    try {
        if (kind == 'P')
            PlacePrefab(backend);
        else if (kind == 'D')
            Engine::Resources::Load<Tarvo::GameData>("Fuzz/Input");
        else
            LoadScene(backend);
    } catch (const Engine::AssetError&) {
    } catch (const Engine::RenderFileError&) {
    }
    return 0;
}
