#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ArtGen {

/// One layer of a picture: a shape painted in a grey value over what is below it, or erasing
/// it. Lengths are in pixels, angles in degrees counter-clockwise, y up; `at` moves the shape's
/// centre away from the picture's centre, `angle` turns it. The shapes and what they read:
///
/// - fill; disc (radius); ring (radius, width); box (size, radius of the corners);
///   capsule (size: width and whole length, along y); half (the side x < 0);
///   polygon (radius to the corners, count); star (radius, count, sharpness 2..count);
///   cross (size: arm length and thickness); petals (count discs of radius at width from the
///   centre); glow (radius, power: opacity (1 - (r/radius)^2)^power);
/// - patterns: stripes (period, duty: filled fraction); waves and zigzag (stripes bent by
///   amplitude over wavelength); dots (period, radius, stagger); rings (concentric: period,
///   duty); spiral (period, duty); wedges (count, duty); checker (period); grid (period, width).
struct ShapeLayer {
    std::string shape;
    Engine::Vector2 at{0, 0};
    float angle = 0;
    float radius = 32;
    float width = 4;
    Engine::Vector2 size{32, 32};
    float period = 16;
    float duty = 0.5f;
    int count = 5;
    float sharpness = 2.5f;
    float power = 2;
    float amplitude = 0;
    float wavelength = 32;
    bool stagger = false;
    /// Grey level painted, 0 (black) to 1 (white), and the layer's opacity.
    float value = 1;
    float alpha = 1;
    /// Red, green and blue painted instead of the grey value, each 0..1; only pictures of the
    /// "color" encoding take it. Empty: grey.
    std::vector<float> color;
    /// Width of the edge ramp in pixels: 1 to 1.5 is a clean anti-aliased edge, more is soft.
    float softness = 1.25f;
    /// Above 0: the layer shows only inside a disc of this radius around the picture's centre.
    float clip = 0;
    /// Takes away opacity instead of painting.
    bool erase = false;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("at", at);
        v("angle", angle);
        v("radius", radius);
        v("width", width);
        v("size", size);
        v("period", period);
        v("duty", duty);
        v("count", count);
        v("sharpness", sharpness);
        v("power", power);
        v("amplitude", amplitude);
        v("wavelength", wavelength);
        v("stagger", stagger);
        v("value", value);
        v("alpha", alpha);
        v("color", color);
        v("softness", softness);
        v("clip", clip);
        v("erase", erase);
    }

    /// Whether `shape` names a known shape.
    bool Known() const;
    /// The same layer with every length multiplied by `scale`, except the edge's softness,
    /// which stays in the picture's own pixels so that small pictures keep crisp edges.
    ShapeLayer Scaled(float scale) const;
    /// How much of the pixel whose centre is `p` (pixels from the picture's centre) the layer
    /// covers, 0..1.
    float Coverage(Engine::Vector2 p) const;

private:
    /// Signed distance in pixels from the shape's edge, negative inside; `q` is in the shape's
    /// own frame.
    float Distance(Engine::Vector2 q) const;
};

}  // namespace ArtGen
