#pragma once

#include "engine/physics/Affine2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/OrientedShape2D.h"

namespace Engine {

/// A rectangular trigger, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Kind::Box) {}

    /// Width (local x) and height (local y), local units.
    Vector2 m_size{1, 1};

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("m_size", m_size);
    }

    /// The shape in world units when the object's placement is `toWorld`; inline, as the
    /// overlap pass places every collider at every step.
    OrientedShape2D WorldShape(const Affine2D& toWorld) const {
        // Mapping both axes keeps the shape exact even where a parent's scale skews it.
        return {toWorld.Apply(m_offset), toWorld.x * (m_size.x * 0.5f),
                toWorld.y * (m_size.y * 0.5f), 0};
    }
};

}  // namespace Engine
