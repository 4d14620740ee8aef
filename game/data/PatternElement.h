#pragma once

#include "game/data/LaserShape.h"

namespace Tarvo {

/// One line of a wave, placed relative to the wave's random base angle.
struct PatternElement {
    LaserShape m_laserShape = LaserShape::Normal;
    /// Degrees added to the wave's base angle.
    float m_offset = 0;
    /// Colour type 0 or 1 (the ball that breaks it); ignored for holes.
    int m_type = 0;
    /// World units beyond the launch radius; more arrives later.
    float m_distanceOffset = 0;
    /// Multiplier of the wave's speed; 0 or less means 1.
    float m_speedModifier = 0;
    /// Seconds after which the line turns back; 0 or less for a one-way line.
    float m_reverse = 0;

    template <class V>
    void Fields(V& v) {
        v("m_laserShape", m_laserShape);
        v("m_offset", m_offset);
        v("m_type", m_type);
        v("m_distanceOffset", m_distanceOffset);
        v("m_speedModifier", m_speedModifier);
        v("m_reverse", m_reverse);
    }

    /// A one-way Normal line: the only kind that counts towards a level's objective.
    bool Counts() const { return m_reverse <= 0 && m_laserShape == LaserShape::Normal; }
};

}  // namespace Tarvo
