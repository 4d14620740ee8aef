#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tarvo {

/// Drives a launched laser line straight through the centre of the play area. A returning line
/// turns back after `_reverse` seconds and removes itself 10 s after its launch.
class Move : public Engine::Component {
public:
    /// Seconds after launch at which a returning line is removed.
    static constexpr float kLifetimeOfReturningLine = 10.0f;

    /// World units per second; set by `Init`.
    float m_speed = 0;

    template <class V>
    void Fields(V& v) {
        v("m_speed", m_speed);
    }

    /// Aims the line at the origin from its current rotation; `p_reverse` > 0 makes it return.
    void Init(float p_speed, float p_reverse);

    void Update() override;

    Engine::Vector3 Direction() const { return _direction; }
    /// World units per second as the line moves now: outwards once a returning line has turned.
    Engine::Vector3 Velocity() const { return _direction * (Outbound() ? -m_speed : m_speed); }
    /// Seconds after launch at which the line turns back; 0 or less for a one-way line.
    float ReverseTime() const { return _reverse; }
    /// Seconds since launch; counted for returning lines only.
    float Age() const { return _time; }

private:
    bool Outbound() const { return _reverse > 0 && _time > _reverse; }

    Engine::Vector3 _direction{0, 0, 0};  // unit vector of inward travel
    float _reverse = 0;                   // seconds; 0 or less for a one-way line
    float _time = 0;                      // seconds since launch, returning lines only
};

}  // namespace Tarvo
