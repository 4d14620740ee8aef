#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/OrientedShape2D.h"

namespace Tarvo {

/// A stretch of time, seconds from the moment a shape stood where it was seen; either end may
/// be infinite.
struct ContactSpan {
    float begin = 0;
    float end = 0;
};

/// When a collider's shape, moving steadily at `p_velocity` (world units per second), shares a
/// point with a circle standing still: the span of time, from the moment the shape stood as
/// given, or none if they never touch. Exact for the shapes the physics uses (boxes, capsules
/// and circles: a rectangle with a rounding radius), taken as the motion's continuous path.
std::optional<ContactSpan> ContactWhileMoving(const Engine::OrientedShape2D& p_shape,
                                              Engine::Vector2 p_velocity,
                                              Engine::Vector2 p_circleCentre, float p_circleRadius);

}  // namespace Tarvo
