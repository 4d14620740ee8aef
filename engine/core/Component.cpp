/*
 * Delivers component callbacks through SafeCall, with flags that stop repeats. Activate runs Awake
 * before OnEnable and then queues Start, while Deactivate sends OnDisable only after a delivered
 * OnEnable.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::Name() const { return m_gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_gameObject->ActiveInHierarchy()) return;
    if (enabled) Lifecycle::Activate(*this);
    else Lifecycle::Deactivate(*this);
}

void Lifecycle::Activate(Component& c) {
    GameObject& owner = c.gameObject();
    if (!c.m_awoken) {
        // Set before the call, so that Awake cannot run again if it leads back here.
        c.m_awoken = true;
        SafeCall(owner, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or its object.
    if (c.m_enabled && !c.m_enableDelivered && owner.ActiveInHierarchy()) {
        c.m_enableDelivered = true;
        SafeCall(owner, "OnEnable", [&] { c.OnEnable(); });
        Runtime::Current().QueueStart(c);
    }
}

void Lifecycle::Deactivate(Component& c) {
    if (!c.m_enableDelivered) return;
    c.m_enableDelivered = false;
    SafeCall(c.gameObject(), "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::Destroy(Component& c) {
    // A component that never awoke gets no OnDestroy.
    if (!c.m_awoken) return;
    SafeCall(c.gameObject(), "OnDestroy", [&] { c.OnDestroy(); });
}

void Lifecycle::Start(Component& c) {
    c.m_startQueued = false;
    // If disabled while queued, it stays unstarted and a later Activate queues it again.
    if (c.m_started || !c.IsActiveAndEnabled()) return;
    c.m_started = true;
    SafeCall(c.gameObject(), "Start", [&] { c.Start(); });
}


}  // namespace Engine
