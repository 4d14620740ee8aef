#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

namespace Engine {

/// A convex polygon grown by a radius, in world units: one vertex is a circle, two a capsule,
/// four a box. Every trigger shape is one of these, so one exact test serves every pair.
/// Vertices may wind either way; repeated or collinear vertices are allowed.
struct ConvexShape2D {
    /// Room for a box swept along a straight line (the hull has at most six corners).
    static constexpr int kMaxVertices = 8;

    std::array<Vector2, kMaxVertices> vertices{};
    int count = 0;
    float radius = 0;  // world units; 0 for a box

    static ConvexShape2D Circle(Vector2 centre, float radius);
    static ConvexShape2D Capsule(Vector2 a, Vector2 b, float radius);
    static ConvexShape2D Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d);

    /// The smallest axis-aligned rectangle around the shape, radius included.
    Bounds2D Bounds() const;
    /// The region this shape covers while it moves by `offset` in a straight line: the convex
    /// hull of the shape where it is and where it ends up.
    ConvexShape2D Swept(Vector2 offset) const;
    /// True when the shapes share at least a point (touching counts).
    bool Overlaps(const ConvexShape2D& other) const;

private:
    /// Squared distance from `point` to the polygon (radius left out); 0 inside it.
    float DistanceSquaredTo(Vector2 point) const;
};

}  // namespace Engine
