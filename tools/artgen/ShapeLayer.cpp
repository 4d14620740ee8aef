/*
 * Works out how much of a pixel a shape layer covers. Coverage moves the point into the shape's
 * own frame, asks Distance for the signed distance to the edge, and turns that into a smooth ramp;
 * glow skips Distance and fades by radius. The helpers fold the plane, by period, mirror or
 * sector, so that one edge formula serves every repeat. Scaled returns a resized copy and leaves
 * the original alone.
 */
#include "tools/artgen/ShapeLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace ArtGen {
namespace {

using Engine::Vector2;
constexpr float kPi = std::numbers::pi_v<float>;

// A name added here needs a branch in Distance, or handling in Coverage as glow has. Without one
// it passes Known and is painted as a fill.
constexpr std::array<std::string_view, 20> kShapes = {
    "fill",    "disc", "ring",   "box",  "capsule", "stripes", "waves",
    "zigzag",  "dots", "rings",  "star", "polygon", "half",    "wedges",
    "checker", "grid", "spiral", "glow", "petals",  "cross"};

// The remainder of a / b in [0, b).
float Wrap(float a, float b) {
    // Unlike std::fmod the result isn't negative for negative `a`, so patterns run on evenly
    // across the centre: Wrap(-3, 16) is -3 + 16 = 13.
    return a - b * std::floor(a / b);
}

// Distance of a periodic band pattern: bands `duty` of `period` wide, centred on multiples.
float Bands(float u, float period, float duty) {
    // Shifting by half a period before and after the wrap puts `local` in -period/2..period/2
    // around the nearest band. With period 16 and duty 0.5, u = 18 gives local 2 and 2 - 4 = -2,
    // inside the band.
    const float local = Wrap(u + period / 2, period) - period / 2;
    return std::abs(local) - duty * period / 2;
}

float Box(Vector2 p, Vector2 half, float corner) {
    // abs folds all four quadrants into one. The first term of the sum measures outside the box,
    // the min term inside, and taking `corner` off at the end rounds the corners.
    const Vector2 q = glm::abs(p) - (half - Vector2(corner));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

// Regular star with `n` points of outer radius `r`; `m` in 2..n, n is a polygon.
float Star(Vector2 p, float r, int n, float m) {
    // Folds the point into half a sector, then moves the origin to the tip, which points up for
    // the first one. The edge leaves the tip along -ecs: at m = 2 it runs straight across the
    // sector, a larger m cuts deeper notches, and at m = n it reaches the centre. The clamp keeps
    // the nearest point on that edge, and the sign of q.x tells inside from outside.
    const float an = kPi / float(n), en = kPi / m;
    const Vector2 acs{std::cos(an), std::sin(an)}, ecs{std::cos(en), std::sin(en)};
    const float bn = Wrap(std::atan2(p.x, p.y), 2 * an) - an;
    Vector2 q = glm::length(p) * Vector2(std::cos(bn), std::abs(std::sin(bn)));
    q -= r * acs;
    q += ecs * std::clamp(-glm::dot(q, ecs), 0.0f, r * acs.y / ecs.y);
    return glm::length(q) * (q.x < 0 ? -1.0f : 1.0f);
}

float Polygon(Vector2 p, float r, int n) {
    // Same folding as in Star, with the edge at right angles to the sector's middle. `r` reaches
    // the corners, not the sides: for n = 4 and r = 10 the sides are 10 * cos(45°) = 7.07 from the
    // centre.
    const float an = kPi / float(n);
    const float bn = Wrap(std::atan2(p.x, p.y), 2 * an) - an;
    Vector2 q = glm::length(p) * Vector2(std::cos(bn), std::abs(std::sin(bn)));
    q -= r * Vector2(std::cos(an), std::sin(an));
    q.y += std::clamp(-q.y, 0.0f, r * std::sin(an));
    return glm::length(q) * (q.x < 0 ? -1.0f : 1.0f);
}

float Triangle(float x) {
    return 2 * std::abs(Wrap(x, 1) - 0.5f);
}  // 1 at whole numbers

}  // namespace

bool ShapeLayer::Known() const {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

float ShapeLayer::Distance(Vector2 q) const {
    const float r = glm::length(q);
    if (shape == "disc") return r - radius;
    if (shape == "ring") return std::abs(r - radius) - width / 2;
    // The corner radius is capped at half the shorter side. The default radius of 32 on the
    // default 32 x 32 box becomes 16, which makes a full circle, so a square needs a small radius
    // set.
    if (shape == "box") return Box(q, size / 2.0f, std::min({radius, size.x / 2, size.y / 2}));
    if (shape == "capsule") {
        const float cap = size.x / 2;
        // Size (10, 30) gives caps of radius 5 and a core reaching 10 each way, 30 in all. A
        // length below the width leaves a plain circle.
        const float half = std::max(size.y / 2 - cap, 0.0f);
        return glm::length(Vector2(q.x, q.y - std::clamp(q.y, -half, half))) - cap;
    }
    if (shape == "stripes") return Bands(q.x, period, duty);
    if (shape == "waves")
        return Bands(q.x + amplitude * std::sin(2 * kPi * q.y / wavelength), period, duty);
    if (shape == "zigzag") return Bands(q.x + amplitude * Triangle(q.y / wavelength), period, duty);
    if (shape == "dots") {
        Vector2 cell = q;
        // Moves every other row by half a period. Wrap keeps the parity right for rows below the
        // centre, where the row number is negative.
        if (stagger && Wrap(std::floor(q.y / period + 0.5f), 2) >= 1) cell.x += period / 2;
        const Vector2 local{Wrap(cell.x + period / 2, period) - period / 2,
                            Wrap(cell.y + period / 2, period) - period / 2};
        return glm::length(local) - radius;
    }
    if (shape == "rings") return Bands(r, period, duty);
    if (shape == "star") return Star(q, radius, count, std::clamp(sharpness, 2.0f, float(count)));
    if (shape == "polygon") return Polygon(q, radius, count);
    if (shape == "half") return q.x;
    if (shape == "wedges") {
        const float sector = 2 * kPi / float(count);
        const float local = Wrap(std::atan2(q.y, q.x) + sector / 2, sector) - sector / 2;
        // r times the sine of the angle is the distance to the wedge's straight edge. Past 90
        // degrees the nearest point is the centre itself, so the clamp holds the result at r.
        const float offEdge = std::clamp(std::abs(local) - sector * duty / 2, -kPi / 2, kPi / 2);
        return r * std::sin(offEdge);
    }
    if (shape == "checker") {
        const float ax = Wrap(q.x, period), ay = Wrap(q.y, period);
        const float edge = std::min({ax, period - ax, ay, period - ay});
        const bool filled =
            (int(std::floor(q.x / period)) + int(std::floor(q.y / period))) % 2 == 0;
        return filled ? -edge : edge;
    }
    if (shape == "grid") {
        const float ax = Wrap(q.x, period), ay = Wrap(q.y, period);
        return std::min({ax, period - ax, ay, period - ay}) - width / 2;
    }
    if (shape == "spiral") {
        // The radius shifts by one period per full turn. Where the angle jumps from a full turn
        // back to 0 the shift changes by exactly one period, so the bands join without a seam.
        const float turn = Wrap(std::atan2(q.y, q.x), 2 * kPi) / (2 * kPi);
        return Bands(r - turn * period, period, duty);
    }
    if (shape == "petals") {
        float d = 1e9f;
        for (int i = 0; i < count; ++i) {
            const float a = 2 * kPi * float(i) / float(count);
            d = std::min(d, glm::length(q - width * Vector2(std::cos(a), std::sin(a))) - radius);
        }
        return d;
    }
    if (shape == "cross")
        return std::min(Box(q, size / 2.0f, 0), Box(q, Vector2(size.y, size.x) / 2.0f, 0));
    return -1e9f;  // fill
}

ShapeLayer ShapeLayer::Scaled(float scale) const {
    ShapeLayer scaled = *this;
    scaled.at *= scale;
    scaled.radius *= scale;
    scaled.width *= scale;
    scaled.size *= scale;
    scaled.period *= scale;
    scaled.amplitude *= scale;
    scaled.wavelength *= scale;
    scaled.clip *= scale;
    return scaled;
}

float ShapeLayer::Coverage(Vector2 p) const {
    // The point is turned backwards, which makes the shape appear turned forwards by `angle`.
    const float turn = -angle * kPi / 180;
    const Vector2 d = p - at;
    const Vector2 q{d.x * std::cos(turn) - d.y * std::sin(turn),
                    d.x * std::sin(turn) + d.y * std::cos(turn)};
    float coverage;
    if (shape == "glow") {
        const float t = glm::length(q) / radius;
        // Testing t first keeps the base of pow above 0.
        coverage = t >= 1 ? 0 : std::pow(1 - t * t, power);
    } else {
        // The ramp is centred on the edge: distance 0 gives 0.5, and with softness 1.25 coverage
        // reaches 0 at 0.625 pixels outside. The lower limit of 0.01 prevents a division by zero.
        const float t = std::clamp(0.5f - Distance(q) / std::max(softness, 0.01f), 0.0f, 1.0f);
        coverage = t * t * (3 - 2 * t);
    }
    // Uses `p`, not `q`, so the disc stays on the picture's centre whatever `at` and `angle` are.
    // The ramp is one pixel wide: with clip 20 the factor is 0.5 at 20 and 0 at 20.5.
    if (clip > 0) coverage *= std::clamp(clip - glm::length(p) + 0.5f, 0.0f, 1.0f);
    return coverage;
}

}  // namespace ArtGen
