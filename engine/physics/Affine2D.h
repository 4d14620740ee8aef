#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace Engine {

class Transform;

/// A 2D affine map: p' = x * p.x + y * p.y + origin. The play-plane part of a transform's
/// local-to-world matrix, kept small because the physics pass builds one per collider per frame.
struct Affine2D {
    Vector2 x{1, 0};  // image of the local x axis (rotation and scale)
    Vector2 y{0, 1};  // image of the local y axis
    Vector2 origin{0, 0};

    /// Cosine and sine of the last angle asked for; most objects keep their rotation from frame
    /// to frame, so the pass need not recompute them.
    struct RotationCache {
        float degrees = std::numeric_limits<float>::quiet_NaN();
        Vector2 cosSin{1, 0};
        Vector2 Of(float degrees);
    };

    Vector2 Apply(Vector2 p) const { return x * p.x + y * p.y + origin; }
    /// This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, Apply(inner.origin)};
    }

    /// Position, rotation (cosine and sine) and scale, applied scale first.
    static Affine2D FromPlacement(Vector2 position, Vector2 cosSin, Vector2 scale) {
        return {Vector2(cosSin.x, cosSin.y) * scale.x, Vector2(-cosSin.y, cosSin.x) * scale.y,
                position};
    }
    /// The object's world placement in the play plane (z ignored): parent × local, up the tree.
    /// `own` remembers the object's own rotation between calls.
    static Affine2D WorldOf(const Transform& transform, RotationCache& own);
};

}  // namespace Engine
