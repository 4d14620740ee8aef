/*
 * Samples colour and alpha as two independent key tracks and joins them into one Color. The
 * constructor sorts both tracks by time, which the binary search in Sample relies on; Evaluate
 * supplies the blend for each track and handles empty ones itself.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// The two keys around `time` and the blend between them; held outside the first and last key.
template <class Key, class Blend>
auto Sample(const std::vector<Key>& keys, float time, Blend blend) {
    // Needs at least one key, since front() of an empty vector is undefined; Evaluate checks this.
    // Outside the range the same key is passed twice, so the blend returns its value.
    if (time <= keys.front().time) return blend(keys.front(), keys.front(), 0.0f);
    if (time >= keys.back().time) return blend(keys.back(), keys.back(), 0.0f);
    // Finds the first key later than time, so among interior keys of equal time the last one
    // starts the next segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    float span = k1.time - k0.time;
    return blend(k0, k1, span > 0 ? (time - k0.time) / span : 0.0f);
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep the order the caller gave them.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : m_colorKeys(std::move(colorKeys)), m_alphaKeys(std::move(alphaKeys)) {
    SortByTime(m_colorKeys);
    SortByTime(m_alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    if (!m_colorKeys.empty()) {
        result = Sample(m_colorKeys, time, [](const ColorKey& a, const ColorKey& b, float t) {
            return Color::Lerp(a.color, b.color, t);
        });
    }
    // Overwrites whatever alpha the colour keys blended to; only alpha keys can make the result
    // transparent.
    result.a = 1.0f;
    if (!m_alphaKeys.empty()) {
        result.a = Sample(m_alphaKeys, time, [](const AlphaKey& a, const AlphaKey& b, float t) {
            // With alpha 1 at time 0 and alpha 0 at 0.5, time 0.125 gives t = 0.25 and alpha 0.75.
            return a.alpha + (b.alpha - a.alpha) * t;
        });
    }
    return result;
}

bool operator==(const Gradient& a, const Gradient& b) {
    auto sameColor = [](const Gradient::ColorKey& x, const Gradient::ColorKey& y) {
        return x.time == y.time && x.color == y.color;
    };
    auto sameAlpha = [](const Gradient::AlphaKey& x, const Gradient::AlphaKey& y) {
        return x.time == y.time && x.alpha == y.alpha;
    };
    return std::equal(a.m_colorKeys.begin(), a.m_colorKeys.end(), b.m_colorKeys.begin(),
                      b.m_colorKeys.end(), sameColor) &&
           std::equal(a.m_alphaKeys.begin(), a.m_alphaKeys.end(), b.m_alphaKeys.begin(),
                      b.m_alphaKeys.end(), sameAlpha);
}

}  // namespace Engine
