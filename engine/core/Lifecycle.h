#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/SafeCall.h"

namespace Engine {

/// The per-component steps of activation and deactivation, shared by objects and the runtime.
struct Lifecycle {
    /// `Awake` if it has not run; then `OnEnable` if the component is enabled on an active
    /// object and has not had it yet, queueing its `Start`.
    static void Activate(Component& component);
    /// `OnDisable` if `OnEnable` ran last.
    static void Deactivate(Component& component);
    /// `OnDestroy`, for components that woke.
    static void Destroy(Component& component);
    static void Start(Component& component);
    /// The per-frame calls, kept inline: they run for every component every frame.
    static void Update(Component& c) { SafeCall(c.gameObject(), "Update", [&] { c.Update(); }); }
    static void LateUpdate(Component& c) {
        SafeCall(c.gameObject(), "LateUpdate", [&] { c.LateUpdate(); });
    }
};

}  // namespace Engine
