#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/ConvexShape2D.h"

namespace Engine {

/// A trigger shape in world units, as the overlap pass keeps one for every collider: a centre,
/// two half-axes and a radius. A box has both axes (its corners are centre ± a ± b) and no
/// radius, a capsule one axis (half its spine) and a radius, a circle only a radius. Small, so
/// placing every collider at every step writes little.
struct OrientedShape2D {
    Vector2 centre{0, 0};
    Vector2 a{0, 0};
    Vector2 b{0, 0};
    float radius = 0;  // world units

    /// Inline: the pass asks it of every collider at every step.
    Bounds2D Bounds() const {
        const Vector2 reach(std::abs(a.x) + std::abs(b.x) + radius,
                            std::abs(a.y) + std::abs(b.y) + radius);
        return {centre - reach, centre + reach};
    }

    /// The same shape as a general convex shape.
    ConvexShape2D Exact() const;
    /// The narrowest extent across any direction, radius included, world units.
    float MinWidth() const;
    /// True when the shapes share at least a point (touching counts). A ball against a ball or
    /// against a box that is not skewed, and a box against a box, take short paths.
    bool Overlaps(const OrientedShape2D& other) const;
};

}  // namespace Engine
