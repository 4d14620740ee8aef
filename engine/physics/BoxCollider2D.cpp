#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Affine2D.h"

namespace Engine {

ConvexShape2D BoxCollider2D::WorldShape(const Affine2D& toWorld) const {
    // Mapping the corners keeps the shape exact even where a parent's scale skews it.
    const Vector2 centre = toWorld.Apply(m_offset);
    const Vector2 across = toWorld.x * (m_size.x * 0.5f);
    const Vector2 up = toWorld.y * (m_size.y * 0.5f);
    return ConvexShape2D::Quad(centre - across - up, centre + across - up, centre + across + up,
                               centre - across + up);
}

}  // namespace Engine
