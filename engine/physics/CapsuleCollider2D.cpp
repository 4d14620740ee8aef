/*
 * Scales the capsule's size to world units first, then splits it into spine and radius.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

#include "engine/physics/Affine2D.h"

namespace Engine {

ConvexShape2D CapsuleCollider2D::WorldShape(const Affine2D& toWorld) const {
    const float xScale = glm::length(toWorld.x);
    const float yScale = glm::length(toWorld.y);
    const float width = std::abs(m_size.x) * xScale;
    const float height = std::abs(m_size.y) * yScale;
    const Vector2 centre = toWorld.Apply(m_offset);

    const bool alongX = width >= height;
    const float radius = (alongX ? height : width) * 0.5f;
    // A world size of 2 by 1 gives radius 0.5 and half spine 0.5.
    const float halfSpine = (alongX ? width : height) * 0.5f - radius;
    const Vector2 axis = alongX ? toWorld.x : toWorld.y;
    const float axisScale = alongX ? xScale : yScale;
    // halfSpine is already scaled, so the axis is normalised; a zero-length one would divide by
    // zero.
    const Vector2 spine = axisScale > 0 ? axis * (halfSpine / axisScale) : Vector2(0);
    return ConvexShape2D::Capsule(centre - spine, centre + spine, radius);
}

}  // namespace Engine
