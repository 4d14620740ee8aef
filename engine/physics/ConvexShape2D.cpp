#include "engine/physics/ConvexShape2D.h"

#include <algorithm>

namespace Engine {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Squared distance from x to segment ab (a single point when a equals b).
float PointToSegmentSquared(Vector2 x, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(x - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector2 off = x - (a + ab * t);
    return glm::dot(off, off);
}

// Squared distance between segments pq and rs (either may be a single point).
float SegmentDistanceSquared(Vector2 p, Vector2 q, Vector2 r, Vector2 s) {
    const Vector2 d1 = q - p;
    const Vector2 d2 = s - r;
    // Crossing segments touch.
    const float denom = Cross(d1, d2);
    if (denom != 0) {
        const float t = Cross(r - p, d2) / denom;
        const float u = Cross(r - p, d1) / denom;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) return 0;
    }
    // Otherwise the closest points include an endpoint of one of them.
    return std::min({PointToSegmentSquared(p, r, s), PointToSegmentSquared(q, r, s),
                     PointToSegmentSquared(r, p, q), PointToSegmentSquared(s, p, q)});
}

// Whether `point` lies inside or on the polygon (three or more vertices, either winding). A
// polygon flattened onto a line contains nothing: a point on that line is on its edges or not.
bool Contains(const ConvexShape2D& polygon, Vector2 point) {
    bool anyLeft = false;
    bool anyRight = false;
    for (int i = 0; i < polygon.count; ++i) {
        const Vector2 a = polygon.vertices[i];
        const Vector2 b = polygon.vertices[(i + 1) % polygon.count];
        const float side = Cross(b - a, point - a);
        anyLeft |= side > 0;
        anyRight |= side < 0;
        if (anyLeft && anyRight) return false;
    }
    return anyLeft || anyRight;
}

// The edges of a shape: a point is one degenerate edge, a segment one edge, a polygon its ring.
int EdgeCount(const ConvexShape2D& shape) {
    return shape.count < 3 ? 1 : shape.count;
}
Vector2 EdgeEnd(const ConvexShape2D& shape, int i) {
    return shape.vertices[shape.count == 1 ? 0 : (i + 1) % shape.count];
}

// Twice the signed area; 0 for a polygon flattened onto a line or a point.
float TwiceArea(const ConvexShape2D& polygon) {
    float area = 0;
    for (int i = 0; i < polygon.count; ++i)
        area += Cross(polygon.vertices[i], polygon.vertices[(i + 1) % polygon.count]);
    return area;
}

// Whether some edge normal of `a` separates the two polygons. Together with the same test the
// other way round this decides the overlap of two polygons that both have an area.
bool SeparatedAlongEdgesOf(const ConvexShape2D& a, const ConvexShape2D& b) {
    for (int i = 0; i < a.count; ++i) {
        const Vector2 edge = EdgeEnd(a, i) - a.vertices[i];
        const Vector2 normal(-edge.y, edge.x);
        float minA = glm::dot(normal, a.vertices[0]);
        float maxA = minA;
        for (int k = 1; k < a.count; ++k) {
            const float d = glm::dot(normal, a.vertices[k]);
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        float minB = glm::dot(normal, b.vertices[0]);
        float maxB = minB;
        for (int k = 1; k < b.count; ++k) {
            const float d = glm::dot(normal, b.vertices[k]);
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        if (maxA < minB || maxB < minA) return true;
    }
    return false;
}

}  // namespace

ConvexShape2D ConvexShape2D::Circle(Vector2 centre, float radius) {
    ConvexShape2D shape;
    shape.vertices[0] = centre;
    shape.count = 1;
    shape.radius = radius;
    return shape;
}

ConvexShape2D ConvexShape2D::Capsule(Vector2 a, Vector2 b, float radius) {
    ConvexShape2D shape;
    shape.vertices[0] = a;
    shape.vertices[1] = b;
    shape.count = 2;
    shape.radius = radius;
    return shape;
}

ConvexShape2D ConvexShape2D::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    ConvexShape2D shape;
    shape.vertices = {a, b, c, d};
    shape.count = 4;
    return shape;
}

Bounds2D ConvexShape2D::Bounds() const {
    Bounds2D bounds{vertices[0], vertices[0]};
    for (int i = 1; i < count; ++i) {
        bounds.min = glm::min(bounds.min, vertices[i]);
        bounds.max = glm::max(bounds.max, vertices[i]);
    }
    return {bounds.min - Vector2(radius), bounds.max + Vector2(radius)};
}

ConvexShape2D ConvexShape2D::Swept(Vector2 offset) const {
    // Andrew's monotone chain over the corners at both ends of the motion. Only polygons that
    // fit twice into the vertex array can be swept; every collider shape does.
    std::array<Vector2, kMaxVertices> points;
    const int n = std::min(count, kMaxVertices / 2) * 2;
    for (int i = 0; i < n / 2; ++i) {
        points[2 * i] = vertices[i];
        points[2 * i + 1] = vertices[i] + offset;
    }
    for (int i = 1; i < n; ++i) {  // insertion sort by x, then y: eight points at most
        const Vector2 p = points[i];
        int j = i;
        for (;
             j > 0 && (p.x < points[j - 1].x || (p.x == points[j - 1].x && p.y < points[j - 1].y));
             --j)
            points[j] = points[j - 1];
        points[j] = p;
    }

    std::array<Vector2, 2 * kMaxVertices> hull;
    int k = 0;
    for (int i = 0; i < n; ++i) {  // lower chain
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {  // upper chain
        while (k >= lower && Cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The chain ends where it began; all points equal leaves a single one.
    const int corners = std::max(1, k - 1);

    ConvexShape2D swept;
    std::copy(hull.begin(), hull.begin() + corners, swept.vertices.begin());
    swept.count = corners;
    swept.radius = radius;
    return swept;
}

float ConvexShape2D::DistanceSquaredTo(Vector2 point) const {
    if (count >= 3 && Contains(*this, point)) return 0;
    float nearest = PointToSegmentSquared(point, vertices[0], EdgeEnd(*this, 0));
    for (int i = 1; i < EdgeCount(*this); ++i)
        nearest = std::min(nearest, PointToSegmentSquared(point, vertices[i], EdgeEnd(*this, i)));
    return nearest;
}

bool ConvexShape2D::Overlaps(const ConvexShape2D& other) const {
    const float reach = radius + other.radius;
    // A circle against anything: how far its centre is from the other's core.
    if (count == 1) return other.DistanceSquaredTo(vertices[0]) <= reach * reach;
    if (other.count == 1) return DistanceSquaredTo(other.vertices[0]) <= reach * reach;
    // Two boxes (or swept boxes): separating axes.
    if (reach == 0 && count >= 3 && other.count >= 3 && TwiceArea(*this) != 0 &&
        TwiceArea(other) != 0)
        return !SeparatedAlongEdgesOf(*this, other) && !SeparatedAlongEdgesOf(other, *this);

    // One inside the other, with no edges near each other.
    if (other.count >= 3 && Contains(other, vertices[0])) return true;
    if (count >= 3 && Contains(*this, other.vertices[0])) return true;
    // Otherwise the nearest points lie on an edge of each.
    const float reach2 = reach * reach;
    for (int i = 0; i < EdgeCount(*this); ++i)
        for (int j = 0; j < EdgeCount(other); ++j)
            if (SegmentDistanceSquared(vertices[i], EdgeEnd(*this, i), other.vertices[j],
                                       EdgeEnd(other, j)) <= reach2)
                return true;
    return false;
}

}  // namespace Engine
