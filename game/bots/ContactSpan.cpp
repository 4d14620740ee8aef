#include "game/bots/ContactSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvo {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

Engine::Vector2 Perpendicular(Engine::Vector2 v) {
    return {-v.y, v.x};
}

// The times at which p + w t lies within [-half, half] along one axis; false if never.
bool Slab(float p, float w, float half, float& begin, float& end) {
    if (w == 0) {
        if (std::abs(p) > half) return false;
        return true;  // all the time: the span is left as it was
    }
    float t0 = (-half - p) / w;
    float t1 = (half - p) / w;
    if (t0 > t1) std::swap(t0, t1);
    begin = std::max(begin, t0);
    end = std::min(end, t1);
    return begin <= end;
}

// The span in which p + w t lies within the box of half sizes (hx, hy) about the origin.
std::optional<ContactSpan> InBox(Engine::Vector2 p, Engine::Vector2 w, float hx, float hy) {
    float begin = -kInfinity;
    float end = kInfinity;
    if (!Slab(p.x, w.x, hx, begin, end) || !Slab(p.y, w.y, hy, begin, end)) return std::nullopt;
    return ContactSpan{begin, end};
}

// The span in which p + w t lies within `radius` of `centre`.
std::optional<ContactSpan> InDisc(Engine::Vector2 p, Engine::Vector2 w, Engine::Vector2 centre,
                                  float radius) {
    const Engine::Vector2 d = p - centre;
    const float a = glm::dot(w, w);
    const float c = glm::dot(d, d) - radius * radius;
    if (a == 0) {
        if (c > 0) return std::nullopt;
        return ContactSpan{-kInfinity, kInfinity};
    }
    const float b = glm::dot(d, w);
    const float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    const float root = std::sqrt(discriminant);
    return ContactSpan{(-b - root) / a, (-b + root) / a};
}

}  // namespace

std::optional<ContactSpan> ContactWhileMoving(const Engine::OrientedShape2D& p_shape,
                                              Engine::Vector2 p_velocity,
                                              Engine::Vector2 p_circleCentre,
                                              float p_circleRadius) {
    // In the shape's own axes the circle's centre moves against the shape's motion; the points
    // within reach of the rectangle make a rounded rectangle, the union of two crossed boxes
    // and four corner discs, and as it is convex the time within it is one span.
    const float halfA = glm::length(p_shape.a);
    const float halfB = glm::length(p_shape.b);
    Engine::Vector2 axisA{1, 0};
    if (halfA > 0)
        axisA = p_shape.a / halfA;
    else if (halfB > 0)
        axisA = -Perpendicular(p_shape.b / halfB);
    const Engine::Vector2 axisB = Perpendicular(axisA);
    const Engine::Vector2 from = p_circleCentre - p_shape.centre;
    const Engine::Vector2 p{glm::dot(from, axisA), glm::dot(from, axisB)};
    const Engine::Vector2 w{-glm::dot(p_velocity, axisA), -glm::dot(p_velocity, axisB)};
    const float reach = p_circleRadius + p_shape.radius;

    // Moving along its own first axis, as a laser line does: the span is where the circle lies
    // within the rounded rectangle's cross-section at its offset across.
    if (w.x != 0 && std::abs(w.y) <= 1e-6f * std::abs(w.x)) {
        const float gap = std::max(std::abs(p.y) - halfB, 0.0f);
        if (gap > reach) return std::nullopt;
        const float along = halfA + std::sqrt(reach * reach - gap * gap);
        float t0 = (-along - p.x) / w.x;
        float t1 = (along - p.x) / w.x;
        if (t0 > t1) std::swap(t0, t1);
        return ContactSpan{t0, t1};
    }

    std::optional<ContactSpan> span;
    const auto join = [&span](std::optional<ContactSpan> piece) {
        if (!piece) return;
        if (!span)
            span = piece;
        else
            span =
                ContactSpan{std::min(span->begin, piece->begin), std::max(span->end, piece->end)};
    };
    join(InBox(p, w, halfA + reach, halfB));
    join(InBox(p, w, halfA, halfB + reach));
    for (const float x : {-halfA, halfA})
        for (const float y : {-halfB, halfB}) join(InDisc(p, w, {x, y}, reach));
    return span;
}

}  // namespace Tarvo
