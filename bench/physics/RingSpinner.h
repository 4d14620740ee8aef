#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Bench {

/// Turns the workload's ring counter-clockwise at 3 rad/s.
class RingSpinner : public Engine::Component {
public:
    static constexpr double kRadiansPerSecond = 3;

    void Update() override {
        constexpr double kTurn = 2 * 3.141592653589793;
        m_angle = std::fmod(m_angle + kRadiansPerSecond * Engine::Time::DeltaTime(), kTurn);
        transform().SetLocalRotation(static_cast<float>(m_angle * 360 / kTurn));
    }

private:
    double m_angle = 0;  // radians, kept in [0, 2 pi) so it never loses precision
};

}  // namespace Bench
