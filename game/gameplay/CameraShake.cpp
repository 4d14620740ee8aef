/*
 * Events set the remaining time and Update spends it, placing the camera around the rest position
 * recorded on enabling.
 */
#include "game/gameplay/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void CameraShake::Awake() {
    NotificationSystem::Subscribe(this);
}

void CameraShake::OnEnable() {
    _originalPos = transform().LocalPosition();
}

void CameraShake::Update() {
    if (_currentDuration > 0) {
        // Measured from the rest position, not the current one, so displacements never add up.
        transform().SetLocalPosition(_originalPos +
                                     Engine::Random::InsideUnitSphere() * m_shakeAmount);
        _currentDuration -= Engine::Time::DeltaTime() * m_decreaseFactor;
    } else {
        _currentDuration = 0;
        transform().SetLocalPosition(_originalPos);
    }
}

}  // namespace Tarvo
