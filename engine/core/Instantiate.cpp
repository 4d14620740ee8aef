/*
 * Clones a template hierarchy in stages, so that no component wakes half built. CloneHierarchy
 * first builds dormant objects and fills the clone map, then CopyAllFields copies component fields
 * with that map at hand. Instantiate places the finished clone, and WakeClone finally lifts the
 * dormancy and runs the callbacks.
 */
#include "engine/core/Instantiate.h"

#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {

// Copies the structure of `original` into `scene` with every object dormant (no callbacks),
// recording each original → clone in `map`.
GameObject& CloneHierarchy(const GameObject& original, Scene& scene, CloneMap& map) {
    GameObject& clone = Runtime::Current().CreateObject(original.Name(), scene);
    // While this is set RefreshActive computes false, so the attaches below trigger no callbacks.
    clone.m_dormant = true;
    clone.m_activeSelf = original.m_activeSelf;
    clone.m_layer = original.m_layer;
    const Transform& from = original.transform();
    Transform& to = clone.transform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Recorded before the components and children are made, so CloneDormant can find the root by
    // the original's id if a later step throws.
    map.Add(original, clone);

    for (const auto& component : original.m_components) {
        const ComponentType& type = component->Type();
        std::unique_ptr<Component> copy = type.create();
        if (!copy)
            throw std::logic_error("cannot clone component " + type.className + " of '" +
                                   original.Name() + "': it has no default constructor");
        copy->m_enabled = component->Enabled();
        map.Add(*component, *copy);
        // Attaching in the template's order gives both objects matching component indices, which
        // CopyAllFields and CloneCounterpart use to pair them.
        clone.Attach(std::move(copy), type);
    }
    for (Transform* child : from.Children()) {
        GameObject& childClone = CloneHierarchy(child->gameObject(), scene, map);
        // Links the two transforms directly, keeping the child order of the template without
        // running a parent change.
        childClone.transform().m_parent = &to;
        to.m_children.push_back(&childClone.transform());
    }
    return clone;
}

namespace {

// Runs as a second pass because a field may refer to an object or component cloned later than its
// holder; by now the map holds the whole hierarchy.
void CopyAllFields(const GameObject& original, GameObject& clone, const CloneMap& map) {
    for (size_t i = 0; i < original.Components().size(); ++i) {
        const Component& from = *original.Components()[i];
        from.Type().copyFields(*clone.Components()[i], from, map);
    }
    for (size_t i = 0; i < original.transform().ChildCount(); ++i)
        CopyAllFields(original.transform().Child(i).gameObject(),
                      clone.transform().Child(i).gameObject(), map);
}

GameObject& CloneDormant(const GameObject& original, Transform* parent) {
    Runtime& runtime = Runtime::Current();
    // Created in the parent's scene from the start, so parenting needs no move between scenes.
    Scene& scene = parent ? parent->gameObject().scene() : runtime.SceneForNewObjects();
    CloneMap map;
    GameObject* clone = nullptr;
    try {
        clone = &CloneHierarchy(original, scene, map);
        CopyAllFields(original, *clone, map);
    } catch (...) {
        if (Object* root = map.Find(original.Id())) runtime.DestroyImmediate(static_cast<GameObject&>(*root));
        throw;
    }
    clone->SetName(original.Name() + "(Clone)");
    return *clone;
}

}  // namespace

// Ends the dormancy of a whole clone, then wakes it from its root down.
void WakeClone(GameObject& root) {
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        // Every object must be released before the refresh below: a child still dormant would
        // compute inactive and its subtree would not wake.
        o->m_dormant = false;
        for (Transform* child : o->transform().Children()) pending.push_back(&child->gameObject());
    }
    root.RefreshActive();
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& clone = CloneDormant(original, parent);
    if (parent) {
        clone.transform().SetParent(parent, false);
    } else {
        // A root has no parent, so the template's world position and rotation become the local
        // ones.
        clone.transform().SetLocalPosition(original.transform().Position());
        clone.transform().SetLocalRotation(original.transform().Rotation());
    }
    WakeClone(clone);
    return clone;
}

GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation,
                        Transform* parent) {
    GameObject& clone = CloneDormant(original, parent);
    if (parent) clone.transform().SetParent(parent, false);
    // The world pose is set after parenting, as the local values it leads to depend on the parent,
    // and before waking, so Awake sees the final place.
    clone.transform().SetPosition(position);
    clone.transform().SetRotation(rotation);
    WakeClone(clone);
    return clone;
}

Component& CloneCounterpart(const GameObject& original, const GameObject& clone,
                            const Component& component) {
    // Pairs by index and throws if the component does not belong to original.
    for (size_t i = 0; i < original.Components().size(); ++i)
        if (original.Components()[i].get() == &component) return *clone.Components()[i];
    throw std::logic_error("component is not on the cloned object");
}

}  // namespace Engine
