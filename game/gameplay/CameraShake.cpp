/*
 * Displaces the object at random around a rest position taken on enabling, while the time set by
 * the last event lasts.
 */
#include "game/gameplay/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/ReducedMotion.h"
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
        // Drawn with reduced motion too, so the game's later draws are the same either way.
        const Engine::Vector3 shake = Engine::Random::InsideUnitSphere() * m_shakeAmount;
        // Offset from rest, not from the current position, so shakes never add up to drift.
        transform().SetLocalPosition(Engine::ReducedMotion::Active() ? _originalPos
                                                                      : _originalPos + shake);
        // With factor 1 and 0.02 s frames, 0.05 gives three shaken frames; the fourth restores.
        _currentDuration -= Engine::Time::DeltaTime() * m_decreaseFactor;
    } else {
        _currentDuration = 0;
        // Written on every idle frame, so it overrides other moves of the local position.
        transform().SetLocalPosition(_originalPos);
    }
}

}  // namespace Tarvo
