#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReferenceResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {

class Prefab;
class Scene;
class Transform;

/// Builds scene objects from the object entries of a scene or prefab file, in two passes:
/// `Create` makes each object with its children and components (fields untouched, ids
/// recorded), then `ApplyFields` sets every component's fields, when every id of the file is
/// known. Reference fields hold an id of the same file or the resource name of a prefab.
///
/// An entry with a "prefab" member places a copy of that prefab there: it may give the copy's
/// "name", "active", "transform" and "id" (which references use); the rest is the prefab's, and
/// the objects inside the copy have no ids in this file.
///
/// Throws `AssetError` naming the file, the object path ("Ring/Ball1") and the field; the
/// caller removes what was made.
class HierarchyReader : public JsonReferenceResolver {
public:
    /// Levels an object tree of a file may have, prefab instances counted with their own
    /// levels; deeper trees are refused before they are built.
    static constexpr size_t kMaxDepth = 64;

    HierarchyReader(std::string fileLabel, Scene& scene,
                    const ComponentRegistry& registry = ComponentRegistry::Instance());

    /// One object entry and everything below it; a root when `parent` is null. `where` names
    /// the entry in errors until its name is known; an entry without a name gets `defaultName`,
    /// else "GameObject" (a prefab instance: the prefab root's name).
    GameObject& Create(const nlohmann::json& entry, Transform* parent, const std::string& where,
                       const std::string& defaultName = {});
    void ApplyFields();

    /// The root objects made so far, in order; for a caller that must remove them again.
    const std::vector<Ref<GameObject>>& Roots() const { return m_roots; }

    Object& Resolve(const nlohmann::json& value, const std::string& field) const override;

    /// Prefab roots by resource name, for readers of data files that have no ids.
    static Object& ResolvePrefab(const nlohmann::json& value, const std::string& field);

private:
    struct PendingFields {
        Component* component;
        const ComponentRegistry::Entry* entry;
        const nlohmann::json* fields;
        std::string objectPath;
    };

    GameObject& CreateInstance(const nlohmann::json& entry, Transform* parent,
                               const std::string& where, const std::string& defaultName);
    /// The entry's object path in errors: its place until its name can be read.
    static std::string PathOf(const nlohmann::json& entry, Transform* parent,
                              const std::string& where);
    static std::string PathOf(const std::string& name, Transform* parent, const std::string& where);
    static std::shared_ptr<Prefab> LoadPrefab(const std::string& name, const std::string& field);
    void Remember(int64_t id, Object& object, const std::string& objectPath,
                  const std::string& field);

    std::string m_file;
    Scene& m_scene;
    const ComponentRegistry& m_registry;
    std::unordered_map<int64_t, Object*> m_ids;
    std::vector<PendingFields> m_pending;
    std::vector<Ref<GameObject>> m_roots;
    /// Levels above the entry being created: 0 for a root.
    size_t m_depth = 0;
};

}  // namespace Engine
