#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFile.h"

namespace Engine {

class Scene;

/// A `.scene` file, parsed once: `{"objects": [...]}` with the root objects in order. Building
/// it creates its objects in the scene being loaded.
class SceneFile : public Asset {
public:
    SceneFile(std::string label, nlohmann::json document);

    /// Creates the file's objects in `scene`; throws `AssetError`. Meant to run inside
    /// `Runtime::BuildInto` (a scene load), which removes what a failed build made.
    void Build(Scene& scene) const;

    /// Parses the file; throws `AssetError` when it is not JSON or has no list of objects.
    static std::shared_ptr<SceneFile> FromFile(const AssetFile& file);

    /// Makes every scene file under `folder` (the whole tree when empty) loadable through
    /// `SceneManager::LoadScene` by its asset name ("Scenes/Game.scene" → "Game").
    static void RegisterScenes(std::string_view folder = {});

private:
    std::string m_label;
    nlohmann::json m_document;
};

}  // namespace Engine
