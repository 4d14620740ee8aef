#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/Handles.h"
#include "game/messaging/KillEvent.h"

namespace Tarvo {

/// Shakes the camera briefly at each break and each death, then puts it back exactly; with
/// reduced motion the camera stays where it is.
class CameraShake : public Engine::Component, public Handles<DestroyLineEvent, KillEvent> {
public:
    /// Radius of the random displacement, world units.
    float m_shakeAmount = 0.5f;
    /// How fast the remaining shake time runs out, per second of frame time.
    float m_decreaseFactor = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("m_shakeAmount", m_shakeAmount);
        v("m_decreaseFactor", m_decreaseFactor);
    }

    // Each sets the remaining time rather than adding to it.
    void HandleEvent(const DestroyLineEvent&) { _currentDuration = 0.05f; }
    void HandleEvent(const KillEvent&) { _currentDuration = 0.15f; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _currentDuration = 0;             // seconds of shake left
    Engine::Vector3 _originalPos{0, 0, 0};  // local position at rest
};

}  // namespace Tarvo
