#pragma once

#include <algorithm>
#include <cmath>

#include "engine/physics/Affine2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OrientedShape2D.h"

namespace Engine {

/// A round trigger. Under a non-uniform scale it stays round, with its radius scaled by the
/// larger of the two axis scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}

    /// Local units.
    float m_radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_radius", m_radius);
    }

    /// The shape in world units when the object's placement is `toWorld`; inline, as the
    /// overlap pass places every collider at every step.
    OrientedShape2D WorldShape(const Affine2D& toWorld) const {
        const float scale = std::max(glm::length(toWorld.x), glm::length(toWorld.y));
        return {toWorld.Apply(m_offset), Vector2(0), Vector2(0), std::abs(m_radius) * scale};
    }
};

}  // namespace Engine
