#include "engine/physics/OrientedShape2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool IsCircle(const OrientedShape2D& s) {
    return s.a == Vector2(0) && s.b == Vector2(0);
}

// A box whose axes are square to each other, as rotation and an even scale leave them.
bool IsRectangle(const OrientedShape2D& s) {
    constexpr float kSquare = 1e-5f;  // largest cosine of the angle between the axes
    const float dot = glm::dot(s.a, s.b);
    return s.b != Vector2(0) && s.radius == 0 &&
           dot * dot <= kSquare * kSquare * glm::dot(s.a, s.a) * glm::dot(s.b, s.b);
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// A box with an inside: both axes, not flattened onto a line.
bool IsSolidBox(const OrientedShape2D& s) {
    return s.radius == 0 && Cross(s.a, s.b) != 0;
}

// How far a box reaches from its centre along `axis` (in units of the axis' length).
float Reach(const OrientedShape2D& box, Vector2 axis) {
    return std::abs(glm::dot(box.a, axis)) + std::abs(glm::dot(box.b, axis));
}

// Separating axes: two boxes (skewed ones too) are apart exactly when the normal of one of
// their edges separates them.
bool BoxesTouch(const OrientedShape2D& p, const OrientedShape2D& q) {
    const Vector2 d = q.centre - p.centre;
    for (const Vector2 edge : {p.a, p.b, q.a, q.b}) {
        const Vector2 normal(-edge.y, edge.x);
        if (std::abs(glm::dot(d, normal)) > Reach(p, normal) + Reach(q, normal)) return false;
    }
    return true;
}

// Clamped along each axis, the centre of the circle lands on the point of the box nearest it.
bool CircleTouchesRectangle(const OrientedShape2D& circle, const OrientedShape2D& box) {
    const Vector2 d = circle.centre - box.centre;
    const float aa = glm::dot(box.a, box.a);
    const float u = aa > 0 ? std::clamp(glm::dot(d, box.a) / aa, -1.0f, 1.0f) : 0.0f;
    const float v = std::clamp(glm::dot(d, box.b) / glm::dot(box.b, box.b), -1.0f, 1.0f);
    const Vector2 off = d - box.a * u - box.b * v;
    return glm::dot(off, off) <= circle.radius * circle.radius;
}

}  // namespace

ConvexShape2D OrientedShape2D::Exact() const {
    if (b == Vector2(0)) {
        if (a == Vector2(0)) return ConvexShape2D::Circle(centre, radius);
        return ConvexShape2D::Capsule(centre - a, centre + a, radius);
    }
    ConvexShape2D quad =
        ConvexShape2D::Quad(centre - a - b, centre + a - b, centre + a + b, centre - a + b);
    quad.radius = radius;
    return quad;
}

float OrientedShape2D::MinWidth() const {
    if (b == Vector2(0)) return 2 * radius;
    // A parallelogram with sides 2|a| and 2|b| has the area 4|a x b|; it is narrowest across
    // its longer side.
    const float area = std::abs(a.x * b.y - a.y * b.x);
    return 2 * area / std::sqrt(std::max(glm::dot(a, a), glm::dot(b, b))) + 2 * radius;
}

bool OrientedShape2D::Overlaps(const OrientedShape2D& other) const {
    if (IsCircle(*this)) {
        if (IsCircle(other)) {
            const Vector2 d = centre - other.centre;
            const float reach = radius + other.radius;
            return glm::dot(d, d) <= reach * reach;
        }
        if (IsRectangle(other)) return CircleTouchesRectangle(*this, other);
    } else if (IsCircle(other)) {
        if (IsRectangle(*this)) return CircleTouchesRectangle(other, *this);
    } else if (IsSolidBox(*this) && IsSolidBox(other)) {
        return BoxesTouch(*this, other);
    }
    return Exact().Overlaps(other.Exact());
}

}  // namespace Engine
