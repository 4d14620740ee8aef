/*
 * Builds the objects of a scene or prefab file in two passes. `Create` walks the tree of entries,
 * makes each object with its components and children, records their ids and queues the components'
 * fields. `ApplyFields` then reads the queued fields, when an id can be looked up wherever in the
 * file its target stands. An entry with a "prefab" member becomes a clone of that prefab's root
 * instead. The queue points into the parsed document, so the document must stay alive and
 * unchanged until `ApplyFields` is done.
 */
#include "engine/assets/HierarchyReader.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// These defaults hold for an object entry that leaves a member out; for a prefab instance they are
// first overwritten with the prefab's own values.
struct TransformEntry {
    Vector3 position{0, 0, 0};
    float rotation = 0;  // degrees
    Vector3 scale{1, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
    }
};

// What an object entry and a prefab instance both say of the object they place.
struct EntryHeader {
    // 0 means that the entry has no id.
    int64_t id = 0;
    std::string name;
    bool active = true;
    TransformEntry transform;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("active", active);
        v("transform", transform);
    }
};

struct ObjectEntry : EntryHeader {
    int layer = 0;

    template <class V>
    void Fields(V& v) {
        // `Fields` here hides the base's version, so that one is called by name to keep the shared
        // members readable.
        EntryHeader::Fields(v);
        v("layer", layer);
    }
};

// A placed copy of a prefab: what the entry may change of the prefab's root.
struct InstanceEntry : EntryHeader {
    std::string prefab;

    template <class V>
    void Fields(V& v) {
        // `CreateInstance` reads this name itself beforehand; it is listed so that strict reading
        // accepts the member.
        v("prefab", prefab);
        EntryHeader::Fields(v);
    }
};

struct ComponentEntry {
    std::string type;
    int64_t id = 0;
    bool enabled = true;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("id", id);
        v("enabled", enabled);
    }
};

// Static, because a queued component may keep a pointer to it until `ApplyFields` runs.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Name, activity and transform, as an object entry or a prefab instance gives them.
void ApplyHeader(GameObject& object, const EntryHeader& header) {
    object.SetName(header.name);
    object.SetActive(header.active);
    object.transform().SetLocalPosition(header.transform.position);
    object.transform().SetLocalRotation(header.transform.rotation);
    object.transform().SetLocalScale(header.transform.scale);
}

// Levels of the tree below and including `transform`; bounded, as every file's tree is.
size_t Height(const Transform& transform) {
    // A leaf counts 1; a root with a child and a grandchild counts 3.
    size_t below = 0;
    for (const Transform* child : transform.Children()) below = std::max(below, Height(*child));
    return below + 1;
}

std::string TooDeep() {
    return "objects are nested more than " + std::to_string(HierarchyReader::kMaxDepth) +
           " levels deep";
}

}  // namespace

HierarchyReader::HierarchyReader(std::string fileLabel, Scene& scene,
                                 const ComponentRegistry& registry)
    : m_file(std::move(fileLabel)), m_scene(scene), m_registry(registry) {}

// Serves errors raised before the entry is fully read: it takes the raw name if there is a usable
// one and falls back to the place in `where`.
std::string HierarchyReader::PathOf(const Json& entry, Transform* parent,
                                    const std::string& where) {
    if (!entry.is_object()) return where;
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return where;
    return PathOf(name->get<std::string>(), parent, where);
}

// Swaps the last segment of the place for the name: "Ring/children[1]" and "Ball1" give
// "Ring/Ball1". Without a parent the path is the bare name.
std::string HierarchyReader::PathOf(const std::string& name, Transform* parent,
                                    const std::string& where) {
    return parent ? where.substr(0, where.rfind('/')) + "/" + name : name;
}

GameObject& HierarchyReader::Create(const Json& entry, Transform* parent, const std::string& where,
                                    const std::string& defaultName) {
    // Decided before the entry is read, as the two kinds accept different members.
    if (entry.is_object() && entry.contains("prefab"))
        return CreateInstance(entry, parent, where, defaultName);
    // Errors name the object by its path once its name can be read, by its place before.
    ObjectEntry header;
    header.name = defaultName.empty() ? "GameObject" : defaultName;
    try {
        if (!entry.is_object()) JsonReader::WrongKind(entry, "an object", "");
        // The two lists are passed as known members, which strict reading would otherwise refuse;
        // they are handled below, once the object exists.
        JsonReader::ApplyRecord(entry, header, "", {.strict = true}, {"components", "children"});
        if (header.layer < 0 || header.layer >= kLayerCount)
            throw JsonError("layer", "must be within 0.." + std::to_string(kLayerCount - 1));
    } catch (const JsonError& error) {
        throw AssetError(m_file, PathOf(entry, parent, where), error.Field(), error.Detail());
    }
    const std::string path = PathOf(header.name, parent, where);

    // `m_depth` counts the levels above this object, so exactly `kMaxDepth` levels pass. The test
    // also bounds the recursion, and it comes before the object is made.
    if (m_depth >= kMaxDepth) throw AssetError(m_file, path, "children", TooDeep());

    GameObject& object = Runtime::Current().CreateObject(header.name, m_scene);
    if (parent)
        object.transform().SetParent(parent, false);
    else
        m_roots.emplace_back(object);
    object.SetLayer(header.layer);
    // The transform values are local, so they are set once the object has its parent.
    ApplyHeader(object, header);
    Remember(header.id, object, path, "id");

    if (auto components = entry.find("components"); components != entry.end()) {
        if (!components->is_array())
            throw AssetError(m_file, path, "components", "expected a list of components");
        for (size_t i = 0; i < components->size(); ++i) {
            const Json& item = (*components)[i];
            const std::string field = JsonReader::Index("components", i);
            ComponentEntry component;
            // A component without "fields" is queued with an empty object, so `ApplyFields` can
            // treat it like the others.
            const Json* fields = &EmptyObject();
            try {
                if (!item.is_object()) JsonReader::WrongKind(item, "an object", "");
                JsonReader::ApplyRecord(item, component, "", {.strict = true}, {"fields"});
                if (auto found = item.find("fields"); found != item.end()) {
                    if (!found->is_object()) JsonReader::WrongKind(*found, "an object", "fields");
                    fields = &*found;
                }
            } catch (const JsonError& error) {
                throw AssetError(m_file, path, JsonReader::Join(field, error.Field()),
                                 error.Detail());
            }
            const ComponentRegistry::Entry* type = m_registry.Find(component.type);
            if (!type)
                throw AssetError(m_file, path, JsonReader::Join(field, "type"),
                                 "unknown component \"" + component.type + "\"");
            Component& added = object.AddComponent(type->type->create(), *type->type);
            added.SetEnabled(component.enabled);
            Remember(component.id, added, path, JsonReader::Join(field, "id"));
            // The fields have to wait, because they may name ids of objects further down the file
            // that do not exist yet.
            m_pending.push_back({&added, type, fields, path});
        }
    }

    if (auto children = entry.find("children"); children != entry.end()) {
        if (!children->is_array())
            throw AssetError(m_file, path, "children", "expected a list of objects");
        // Counts this object as one more level above while its children are built.
        ++m_depth;
        for (size_t i = 0; i < children->size(); ++i)
            Create((*children)[i], &object.transform(),
                   path + "/" + JsonReader::Index("children", i));
        --m_depth;
    }
    return object;
}

// Clones a prefab's root and lays the entry's header over it. The name comes from the entry, else
// from `defaultName`, else from the prefab. `Create` has already checked that the entry is an
// object with a "prefab" member, which the lookup on the const entry below relies on.
GameObject& HierarchyReader::CreateInstance(const Json& entry, Transform* parent,
                                            const std::string& where,
                                            const std::string& defaultName) {
    std::shared_ptr<Prefab> prefab;
    InstanceEntry header;
    try {
        // Checked ahead of the strict reading, so that the message can say where the change
        // belongs.
        for (const char* own : {"components", "children", "layer"})
            if (entry.contains(own))
                throw JsonError(own, "a prefab instance takes the prefab's; change the prefab");
        const std::string name = JsonReader::ReadString(entry["prefab"], "prefab");
        prefab = LoadPrefab(name, "prefab");
        // What the entry leaves out stays as the prefab's root has it.
        const GameObject& original = prefab->Root();
        header.name = defaultName.empty() ? original.Name() : defaultName;
        header.active = original.ActiveSelf();
        header.transform.position = original.transform().LocalPosition();
        header.transform.rotation = original.transform().LocalRotation();
        header.transform.scale = original.transform().LocalScale();
        JsonReader::ApplyRecord(entry, header, "", {.strict = true});
    } catch (const JsonError& error) {
        throw AssetError(m_file, PathOf(entry, parent, where), error.Field(), error.Detail());
    }
    const std::string path = PathOf(header.name, parent, where);
    // The prefab's whole tree counts: with 2 levels above it, a prefab of 3 levels reaches level
    // 5, which must not exceed `kMaxDepth`.
    if (m_depth + Height(prefab->Root().transform()) > kMaxDepth)
        throw AssetError(m_file, path, "prefab", TooDeep());

    Runtime& runtime = Runtime::Current();
    GameObject* instance = nullptr;
    if (parent) {
        instance = &Instantiate(prefab->Root(), parent);
    } else {
        // A clone without a parent would go to the scene being built or the active one: make
        // it under a stand-in parent of this file's scene, then free it.
        GameObject& holder = runtime.CreateObject("prefab instance", m_scene);
        instance = &Instantiate(prefab->Root(), &holder.transform());
        // The order matters: the instance becomes a root while the holder still exists, and only
        // then is the holder destroyed.
        instance->transform().SetParent(nullptr, false);
        runtime.DestroyImmediate(holder);
        m_roots.emplace_back(*instance);
    }
    ApplyHeader(*instance, header);
    // Only the clone's root can get an id from this file; the objects inside it cannot be referred
    // to by number.
    Remember(header.id, *instance, path, "id");
    return *instance;
}

// The second pass, to be run after the file's last `Create` call. Errors put the class name before
// the field, so a problem in "speed" of a "Move" is reported at "Move.speed".
void HierarchyReader::ApplyFields() {
    for (const PendingFields& pending : m_pending) {
        try {
            pending.entry->apply(*pending.component, *pending.fields, "",
                                 {.strict = true, .references = this});
        } catch (const JsonError& error) {
            throw AssetError(m_file, pending.objectPath,
                             pending.entry->type->className + "." + error.Field(), error.Detail());
        }
    }
    // Every target's class is known now, forward references included.
    for (const PendingFields& pending : m_pending)
        pending.entry->type->forEachCall(
            *pending.component, [&](const std::string& field, PersistentCall& call) {
                if (std::string problem = call.Problem(); !problem.empty())
                    throw AssetError(m_file, pending.objectPath,
                                     pending.entry->type->className + "." + field, problem);
            });
    // Drops the pointers into the document, so that a later call does not apply the same fields
    // again.
    m_pending.clear();
}

// A string loads a prefab and gives its root; an integer is looked up among the ids recorded so
// far, which is why references are resolved in the second pass. The id 0 finds nothing, because
// `Remember` does not store it.
Object& HierarchyReader::Resolve(const Json& value, const std::string& field) const {
    if (value.is_string()) return ResolvePrefab(value, field);
    if (!value.is_number_integer()) JsonReader::WrongKind(value, "an id or a prefab name", field);
    auto found = m_ids.find(value.get<int64_t>());
    if (found == m_ids.end())
        throw JsonError(field, "names no object or component of this file");
    return *found->second;
}

// The shared pointer ends with this statement; the returned root relies on the engine's asset
// cache still owning the prefab.
Object& HierarchyReader::ResolvePrefab(const Json& value, const std::string& field) {
    return LoadPrefab(JsonReader::ReadString(value, field), field)->Root();
}

// Turns a failed load into a `JsonError` on the field that named the prefab, to which
// `CreateInstance` and `ApplyFields` add the file and object path. A null result is reported
// separately, as a prefab that does not exist.
std::shared_ptr<Prefab> HierarchyReader::LoadPrefab(const std::string& name,
                                                    const std::string& field) {
    std::shared_ptr<Prefab> prefab;
    try {
        prefab = Resources::Load<Prefab>(name);
    } catch (const std::exception& error) {
        throw JsonError(field, "prefab \"" + name + "\" cannot be loaded: " + error.what());
    }
    if (!prefab) throw JsonError(field, "there is no prefab \"" + name + "\"");
    return prefab;
}

// Objects and components share one id map, so an object and a component that both have id 5 clash
// within a file.
void HierarchyReader::Remember(int64_t id, Object& object, const std::string& objectPath,
                               const std::string& field) {
    if (id == 0) return;  // not referenced
    // `emplace` keeps the first holder of the id and reports false for the second.
    if (!m_ids.emplace(id, &object).second)
        throw AssetError(m_file, objectPath, field, "id " + std::to_string(id) + " is used twice");
}

}  // namespace Engine
