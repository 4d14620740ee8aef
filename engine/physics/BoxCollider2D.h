#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

/// A rectangular trigger, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    /// Width (local x) and height (local y), local units.
    Vector2 m_size{1, 1};

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_size", m_size);
    }

    ConvexShape2D WorldShape(const Affine2D& toWorld) const override;
};

}  // namespace Engine
