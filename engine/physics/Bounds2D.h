#pragma once

#include "engine/core/Math.h"

namespace Engine {

/// An axis-aligned rectangle in world units; the coarse test before an exact shape test.
/// Touching edges count as overlapping.
struct Bounds2D {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
};

}  // namespace Engine
