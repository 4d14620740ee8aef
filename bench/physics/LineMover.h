#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Bench {

/// A line of the trigger workload: it runs at 3 units/s along a 12-unit path that starts 6 units
/// out and passes straight through the centre, facing the centre. At the end of the path it
/// wraps back by 12 units and its angle advances by the golden angle.
class LineMover : public Engine::Component {
public:
    static constexpr double kGoldenAngle = 2.399963229728653;  // radians
    static constexpr double kPathLength = 12;
    static constexpr double kStartRadius = 6;
    static constexpr double kSpeed = 3;

    /// Puts the line `travelled` units along its path at `angle` radians.
    void Place(double angle, double travelled) {
        m_angle = angle;
        m_travelled = travelled;
        Face();
        Move();
    }

    void Update() override {
        m_travelled += kSpeed * Engine::Time::DeltaTime();
        if (m_travelled > kPathLength) {
            m_travelled -= kPathLength;
            m_angle += kGoldenAngle;
            Face();
        }
        Move();
    }

private:
    void Face() {
        m_direction = {static_cast<float>(std::cos(m_angle)),
                       static_cast<float>(std::sin(m_angle))};
        transform().SetLocalRotation(static_cast<float>(m_angle * 180 / 3.141592653589793));
    }
    void Move() {
        const float radius = static_cast<float>(kStartRadius - m_travelled);
        transform().SetLocalPosition(Engine::Vector3(m_direction * radius, 0));
    }

    double m_angle = 0;
    double m_travelled = 0;
    Engine::Vector2 m_direction{1, 0};
};

}  // namespace Bench
