#pragma once

#include <cmath>

#include "engine/physics/Affine2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OrientedShape2D.h"

namespace Engine {

/// A trigger shaped like a rectangle with round ends: the ends are on the shorter sides of
/// `m_size` (as scaled in the world), so a wide capsule lies along the local x axis and a tall
/// one along y. A square size gives a circle.
class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() : Collider2D(Kind::Capsule) {}

    /// Overall width (local x) and height (local y), round ends included, local units.
    Vector2 m_size{0.5f, 1};

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_size", m_size);
    }

    /// The shape in world units when the object's placement is `toWorld`; inline, as the
    /// overlap pass places every collider at every step.
    OrientedShape2D WorldShape(const Affine2D& toWorld) const {
        const float xScale = glm::length(toWorld.x);
        const float yScale = glm::length(toWorld.y);
        const float width = std::abs(m_size.x) * xScale;
        const float height = std::abs(m_size.y) * yScale;
        const Vector2 centre = toWorld.Apply(m_offset);

        const bool alongX = width >= height;
        const float radius = (alongX ? height : width) * 0.5f;
        const float halfSpine = (alongX ? width : height) * 0.5f - radius;
        const Vector2 axis = alongX ? toWorld.x : toWorld.y;
        const float axisScale = alongX ? xScale : yScale;
        const Vector2 spine = axisScale > 0 ? axis * (halfSpine / axisScale) : Vector2(0);
        return {centre, spine, Vector2(0), radius};
    }
};

}  // namespace Engine
