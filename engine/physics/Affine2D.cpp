/*
 * Turns degrees into the cosine and sine used to build placements.
 */
#include "engine/physics/Affine2D.h"

#include <cmath>

namespace Engine {

Vector2 Affine2D::CosSin(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace Engine
