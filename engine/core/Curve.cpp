/*
 * Evaluates keyframed curves by cubic Hermite interpolation between the two keys around a time.
 * The sorting constructor and AddKey both keep m_keys ordered by time, and the binary search in
 * Evaluate depends on that order.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Curve::Curve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to flat.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

void Curve::AddKey(Keyframe key) {
    // Inserts after keys of equal time, the same order the stable sort gives them.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;

    // The returns above leave a time strictly inside the key range, so next is neither the first
    // key nor the end.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float d = k1.time - k0.time;
    if (d <= 0 || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    float s = (time - k0.time) / d;
    float s2 = s * s, s3 = s2 * s;
    // Slopes are per unit of time but s runs over 0..1, hence the scaling by d. Linear(0, 0, 2, 4)
    // at time 1 has s = 0.5 and m0 = m1 = 4, giving 0.5 + 2 - 0.5 = 2.
    float m0 = k0.outTangent * d, m1 = k1.inTangent * d;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * m1;
}

bool operator==(const Curve& a, const Curve& b) {
    return std::equal(a.m_keys.begin(), a.m_keys.end(), b.m_keys.begin(), b.m_keys.end(),
                      [](const Keyframe& x, const Keyframe& y) {
                          return x.time == y.time && x.value == y.value &&
                                 x.inTangent == y.inTangent && x.outTangent == y.outTangent;
                      });
}

}  // namespace Engine
