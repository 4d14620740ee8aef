/*
 * Builds a template hierarchy from a `.prefab` JSON document inside the runtime's asset scene.
 * Objects are created first and their fields applied second; if either step throws, the roots made
 * so far are destroyed before the error goes on.
 */
#include "engine/assets/Prefab.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/HierarchyReader.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/core/Runtime.h"

namespace Engine {

std::shared_ptr<Prefab> Prefab::FromFile(const AssetFile& file) {
    const nlohmann::json document = JsonAssetFile::ReadDocument(file);
    Runtime& runtime = Runtime::Current();
    HierarchyReader reader(file.Label(), runtime.AssetScene());
    try {
        GameObject& root = reader.Create(document, nullptr, "", file.AssetName());
        reader.ApplyFields();
        auto prefab = std::make_shared<Prefab>(root);
        prefab->SetName(file.AssetName());
        // `FromFile` is put into the loader table directly, without the `RegisterLoader` wrapper,
        // so it sets name and path itself.
        prefab->SetResourcePath(file.name);
        return prefab;
    } catch (...) {
        // Prefabs loaded for its fields are not among its roots: they stay cached.
        for (const Ref<GameObject>& root : reader.Roots())
            if (root) runtime.DestroyImmediate(*root);
        throw;
    }
}

}  // namespace Engine
