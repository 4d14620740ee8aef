/*
 * Places the circle as one world-space vertex grown by its scaled radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Affine2D.h"

namespace Engine {

ConvexShape2D CircleCollider2D::WorldShape(const Affine2D& toWorld) const {
    const float scale = std::max(glm::length(toWorld.x), glm::length(toWorld.y));
    // A radius of -0.5 under scales 2 and 3 becomes 1.5.
    return ConvexShape2D::Circle(toWorld.Apply(m_offset), std::abs(m_radius) * scale);
}

}  // namespace Engine
