#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

/// A template hierarchy loaded from a `.prefab` file. Its objects live in the engine's asset
/// scene, where they never run; `Instantiate(prefab->Root())` makes running copies. A
/// `Ref<GameObject>` field that names a prefab ("Prefabs/LineNormal") holds this root.
class Prefab : public Asset {
public:
    explicit Prefab(GameObject& root) : m_root(root) {}

    /// The template's root object; owned by the asset scene.
    GameObject& Root() const { return *m_root; }

    /// Builds the file's hierarchy in the asset scene; throws `AssetError`, leaving nothing.
    static std::shared_ptr<Prefab> FromFile(const AssetFile& file);

private:
    Ref<GameObject> m_root;
};

}  // namespace Engine
