#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace Engine {

/// An axis-aligned rectangle in world units; the coarse test before an exact shape test.
struct Bounds2D {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    /// True when the two rectangles share at least a point (touching edges count).
    bool Overlaps(const Bounds2D& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
    Bounds2D Translated(Vector2 by) const { return {min + by, max + by}; }
    Bounds2D Union(const Bounds2D& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
};

}  // namespace Engine
