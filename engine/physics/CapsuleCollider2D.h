#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A trigger shaped like a rectangle with round ends: the ends are on the shorter sides of
/// `m_size` (as scaled in the world), so a wide capsule lies along the local x axis and a tall
/// one along y. A square size gives a circle.
class CapsuleCollider2D : public Collider2D {
public:
    /// Overall width (local x) and height (local y), round ends included, local units.
    Vector2 m_size{0.5f, 1};

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_size", m_size);
    }

    ConvexShape2D WorldShape(const Affine2D& toWorld) const override;
};

}  // namespace Engine
