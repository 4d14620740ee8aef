#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Layer.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class Runtime;

/// A scene object: a name, an active flag, a transform and its components. Owned by the
/// runtime on behalf of its scene; everyone else holds a `Ref<GameObject>`.
class GameObject : public Object {
public:
    ~GameObject() override;

    /// A new root object in the active scene. Its components wake as they are added.
    static GameObject& Create(std::string name);
    /// The first active object of that name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and all its ancestors, in a running scene.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activating runs `Awake`/`OnEnable` of components that have not had them; deactivating
    /// runs `OnDisable`, children before parents.
    void SetActive(bool active);

    /// Layer of the object, 0 to `kLayerCount` - 1: cameras and effects select what they draw by
    /// layer masks.
    int Layer() const { return m_layer; }
    /// Values outside the layers are clamped into them.
    void SetLayer(int layer) { m_layer = std::clamp(layer, 0, kLayerCount - 1); }

    /// True from `Destroy` until the object is removed at the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    /// Adds a component; on an active object its `Awake` and `OnEnable` run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), ComponentTypeOf<T>());
        return added;
    }
    /// Adds a component made elsewhere (the scene loader creates components by type name).
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    /// Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend struct Lifecycle;
    friend GameObject& CloneHierarchy(const GameObject&, Scene&, CloneMap&);
    friend void WakeClone(GameObject&);

    GameObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    /// Recomputes the active-in-hierarchy flag and runs the callbacks of a change, down the tree.
    void RefreshActive();
    void OnParentChanged();
    void MoveToScene(Scene& scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : m_transform.Children())
            child->gameObject().CollectInChildren(found, includeInactive);
    }

    std::string m_name;
    Scene* m_scene;  // the scene this object belongs to; scenes outlive their objects
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    int m_layer = 0;
    bool m_dormant = false;  // being cloned or loaded: no callbacks until its fields are set
    bool m_destroyRequested = false;
    size_t m_slot = 0;  // index in the runtime's object list
};

inline bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject->ActiveInHierarchy();
}

inline Transform& Component::transform() const { return m_gameObject->transform(); }

}  // namespace Engine
