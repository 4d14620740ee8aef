#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A round trigger. Under a non-uniform scale it stays round, with its radius scaled by the
/// larger of the two axis scales.
class CircleCollider2D : public Collider2D {
public:
    /// Local units.
    float m_radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_radius", m_radius);
    }

    ConvexShape2D WorldShape(const Affine2D& toWorld) const override;
};

}  // namespace Engine
