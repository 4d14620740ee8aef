#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Engine {

/// A colour ramp over 0..1 with separate colour and alpha keys, each blended linearly between
/// its neighbouring keys and held outside them.
class Gradient {
public:
    struct ColorKey {
        Color color;  // alpha ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    /// Keys are sorted by time.
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    /// White and opaque for a gradient without keys.
    Color Evaluate(float time) const;

    const std::vector<ColorKey>& ColorKeys() const { return m_colorKeys; }
    const std::vector<AlphaKey>& AlphaKeys() const { return m_alphaKeys; }

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    std::vector<ColorKey> m_colorKeys;
    std::vector<AlphaKey> m_alphaKeys;
};

}  // namespace Engine
