#pragma once

#include <limits>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine {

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
        Vector2 Of(float angle) {
            if (angle != degrees) {
                degrees = angle;
                cosSin = CosSin(angle);
            }
            return cosSin;
        }
    };

    static Vector2 CosSin(float degrees);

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
    /// `rotations` remembers the rotations of the object (first) and its nearest ancestors
    /// between calls; ancestors beyond it are computed afresh.
    /// Inline: the overlap pass places every collider at every step.
    static Affine2D WorldOf(const Transform& transform, std::span<RotationCache> rotations) {
        auto local = [&](const Transform& t, size_t level) {
            const float angle = t.LocalRotation();
            const Vector3 p = t.LocalPosition();
            const Vector3 s = t.LocalScale();
            return FromPlacement(
                {p.x, p.y}, level < rotations.size() ? rotations[level].Of(angle) : CosSin(angle),
                {s.x, s.y});
        };
        Affine2D world = local(transform, 0);
        size_t level = 1;
        for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent())
            world = local(*parent, level++) * world;
        return world;
    }
};

}  // namespace Engine
