/*
 * Picks object layers by number through a plain bit mask that can be built and tested at compile
 * time.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/core/Layer.h"

namespace Engine {

/// A set of object layers, one bit each.
struct LayerMask {
    static_assert(kLayerCount <= 32, "one bit per layer in a uint32_t");

    uint32_t bits = 0;

    // Sets all 32 bits, even those past `kLayerCount`, so it may compare unequal to an `Of` that
    // lists each layer.
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0}; }
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        // Numbers out of range are skipped, as shifting by them would be undefined. Layers 0 and 3
        // give 1 | 8 = 9.
        for (int layer : layers)
            if (layer >= 0 && layer < kLayerCount) mask.bits |= 1u << layer;
        return mask;
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (bits >> layer & 1u) != 0;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace Engine
