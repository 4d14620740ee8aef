/*
 * Builds objects through the current runtime and keeps each one's cached active-in-hierarchy flag
 * in step with its own flag, dormancy, scene and parent. Creation, SetActive and parent changes
 * all end in RefreshActive, which delivers callbacks and descends to the children only when the
 * flag really changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene& scene) : m_name(std::move(name)), m_scene(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    Runtime& runtime = Runtime::Current();
    GameObject& object = runtime.CreateObject(std::move(name), runtime.SceneForNewObjects());
    // The flag starts out false; raising it here lets components added later wake at once.
    object.RefreshActive();
    return object;
}

GameObject* GameObject::Find(std::string_view name) { return Runtime::Current().FindObject(name); }

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& added = *component;
    Attach(std::move(component), type);
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    // Owner and type are set before registration and activation, so a callback run by Activate can
    // already reach its object.
    c.m_gameObject = this;
    c.m_type = &type;
    m_components.push_back(std::move(component));
    Runtime::Current().RegisterComponent(c);
    if (m_activeInHierarchy) Lifecycle::Activate(c);
}

void GameObject::RefreshActive() {
    const Transform* parent = m_transform.Parent();
    bool active = m_activeSelf && !m_dormant && m_scene->Runs() &&
                  (!parent || parent->gameObject().m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;
    // Stored before the walk because children read their parent's flag in their own RefreshActive,
    // and a nested call from a callback compares against it.
    m_activeInHierarchy = active;

    // Callbacks may add components, reparent or deactivate this very object: walk by index and
    // stop as soon as the state this walk delivers is no longer the object's state.
    if (active) {
        for (size_t i = 0; i < m_components.size() && m_activeInHierarchy; ++i)
            Lifecycle::Activate(*m_components[i]);
        for (size_t i = 0; i < m_transform.m_children.size() && m_activeInHierarchy; ++i)
            m_transform.m_children[i]->gameObject().RefreshActive();
    } else {
        // Reverse of activation: the children go first, so their components are disabled while
        // this object's are still enabled.
        for (size_t i = 0; i < m_transform.m_children.size() && !m_activeInHierarchy; ++i)
            m_transform.m_children[i]->gameObject().RefreshActive();
        for (size_t i = 0; i < m_components.size() && !m_activeInHierarchy; ++i)
            Lifecycle::Deactivate(*m_components[i]);
    }
}

void GameObject::OnParentChanged() {
    const Transform* parent = m_transform.Parent();
    // The scene is switched before the refresh, which asks the new scene whether it runs. An
    // object that loses its parent keeps its scene.
    if (parent && &parent->gameObject().scene() != m_scene) MoveToScene(parent->gameObject().scene());
    RefreshActive();
}

void GameObject::MoveToScene(Scene& scene) {
    m_scene = &scene;
    for (Transform* child : m_transform.m_children) child->gameObject().MoveToScene(scene);
}

}  // namespace Engine
