/*
 * Flies a line along a heading fixed at launch, so its rotation must be set before `Init`.
 */
#include "game/gameplay/Move.h"

#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Tarvo {

void Move::Init(float p_speed, float p_reverse) {
    m_speed = p_speed;
    _reverse = p_reverse;
    float theta = transform().Rotation() * Engine::kDegreesToRadians;
    // Negated because the line starts out at its own angle from the centre: at 90 degrees it heads
    // (0, -1).
    _direction = {0 - std::cos(theta), 0 - std::sin(theta), 0};
}

void Move::Update() {
    const float dt = Engine::Time::DeltaTime();
    // One-way lines do not age, so nothing here removes them.
    if (_reverse > 0) {
        _time += dt;
        if (_time > kLifetimeOfReturningLine) Engine::Destroy(gameObject());
    }
    const float sign = Outbound() ? -1.0f : 1.0f;
    transform().SetPosition(transform().Position() + _direction * (m_speed * dt * sign));
}

}  // namespace Tarvo
