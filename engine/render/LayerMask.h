#pragma once

#include <cstdint>
#include <initializer_list>

namespace Engine {

/// A set of object layers (0..31), one bit each.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers)
            if (layer >= 0 && layer < 32) mask.bits |= 1u << layer;
        return mask;
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace Engine
