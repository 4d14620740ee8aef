#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
struct ComponentType;
class CloneMap;
class Scene;
class Collider2D;

/// Base of every behaviour attached to a scene object. Owned by its `GameObject`.
///
/// Callbacks follow the lifecycle of mobile engines: `Awake` and `OnEnable` when the object
/// first becomes active (inside `Instantiate` or the scene build), `Start` once before the first
/// `Update`, `OnDisable` and `OnDestroy` when it is removed at the end of a frame. An exception
/// thrown by any callback is caught by the engine and logged; the frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    inline Transform& transform() const;
    /// The scene object's name.
    const std::string& Name() const override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy: the state in which it gets updates.
    inline bool IsActiveAndEnabled() const;

    /// How this component is created and cloned; set when it is added to an object.
    const ComponentType& Type() const { return *m_type; }

    /// Runs `method` of `target` once after `seconds` of scaled frame time (negative counts as
    /// 0). Dropped if `target` is destroyed first; `name` appears in log lines about the call.
    template <class T>
    static void Invoke(T* target, void (T::*method)(), float seconds, std::string_view name = {});

    /// Called when a trigger collider of this object begins touching `other`.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }

    // The callbacks are public so the engine can tell, per class, whether one is overridden and
    // skip classes that never update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend struct Lifecycle;
    friend GameObject& CloneHierarchy(const GameObject&, Scene&, CloneMap&);

    GameObject* m_gameObject = nullptr;  // owner; outlives this component
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableDelivered = false;  // OnEnable ran and OnDisable has not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyRequested = false;
    size_t m_slot = 0;                        // index in the runtime's component list
    size_t m_updateSlot = SIZE_MAX;           // index in its update list, if it updates
    size_t m_lateUpdateSlot = SIZE_MAX;       // index in its late-update list, if it has one
};

}  // namespace Engine

#include "engine/core/Scheduler.h"

namespace Engine {

template <class T>
void Component::Invoke(T* target, void (T::*method)(), float seconds, std::string_view name) {
    Ref<Component> ref(static_cast<Component*>(target));
    Scheduler::Current().Schedule(
        ref, [ref, method] { (static_cast<T*>(ref.Get())->*method)(); }, seconds, name);
}

}  // namespace Engine
