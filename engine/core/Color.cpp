#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace Engine {

Color Color::Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

float NormalizeDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to 360 in single precision.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace Engine
