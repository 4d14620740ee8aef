#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

/// The engine's one shared random generator (xoshiro128**), process-wide. Every random draw of
/// the game goes through it, so a seed and the same inputs replay a run exactly; the mapping
/// from bits to ranges is our own, identical on every compiler.
class Random {
public:
    static void InitState(uint64_t seed);

    /// In [min, max); `min` when the two are equal; in (max, min] when max < min.
    static int Range(int min, int max);
    /// In [min, max], both ends included.
    static float Range(float min, float max);
    /// In [0, 1], both ends included.
    static float Value();
    /// Uniform in the volume of the unit ball.
    static Vector3 InsideUnitSphere();
    /// Uniform in the area of the unit disc.
    static Vector2 InsideUnitCircle();

    /// The next raw 32 bits.
    static uint32_t NextBits();
};

}  // namespace Engine
