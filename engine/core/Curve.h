#pragma once

#include <vector>

namespace Engine {

/// One key of a curve. Tangents are slopes (value per unit of time); an infinite tangent makes
/// the segment hold its start value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A designer-tuned curve: cubic Hermite between keys, holding the first and last value outside.
class Curve {
public:
    Curve() = default;
    /// Keys are sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    /// Two keys joined by a straight line: both get the slope (v1 - v0) / (t1 - t0).
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    void AddKey(Keyframe key);

    friend bool operator==(const Curve& a, const Curve& b);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Engine
