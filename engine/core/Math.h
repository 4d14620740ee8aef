#pragma once

#include <glm/glm.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;

/// Degrees to radians, as a float: pi / 180 rounded once.
inline constexpr float kDegreesToRadians = 0.0174532924f;

/// An angle in degrees brought into [0, 360): -10 becomes 350, 360 becomes 0.
float NormalizeDegrees(float degrees);

}  // namespace Engine
