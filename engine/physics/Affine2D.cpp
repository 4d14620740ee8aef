#include "engine/physics/Affine2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {
namespace {

Vector2 CosSin(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians)};
}

Affine2D Local(const Transform& t, Vector2 cosSin) {
    const Vector3 p = t.LocalPosition();
    const Vector3 s = t.LocalScale();
    return Affine2D::FromPlacement({p.x, p.y}, cosSin, {s.x, s.y});
}

}  // namespace

Vector2 Affine2D::RotationCache::Of(float angle) {
    if (angle != degrees) {
        degrees = angle;
        cosSin = CosSin(angle);
    }
    return cosSin;
}

Affine2D Affine2D::WorldOf(const Transform& transform, RotationCache& own) {
    Affine2D world = Local(transform, own.Of(transform.LocalRotation()));
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent())
        world = Local(*parent, CosSin(parent->LocalRotation())) * world;
    return world;
}

}  // namespace Engine
