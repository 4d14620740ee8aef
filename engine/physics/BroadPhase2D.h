#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Bounds2D.h"

namespace Engine {

/// Finds the pairs of proxies whose bounds overlap, by sweeping each layer's proxies along x.
/// The order along x is kept from pass to pass, so re-sorting after small motions is nearly
/// free; pairs of layers that do not meet are never looked at.
class BroadPhase2D {
public:
    static constexpr int kLayerCount = 32;
    /// Bit b of entry a is set when layers a and b meet.
    using LayerMatrix = std::array<uint32_t, kLayerCount>;
    using Pair = std::pair<uint32_t, uint32_t>;

    /// A proxy was appended at `index`.
    void Add(uint32_t index);
    /// The proxy at `index` left and the last one, at `last`, moved into its place.
    void Remove(uint32_t index, uint32_t last);

    /// Appends to `pairs` every pair of proxies whose `bounds` overlap and whose `layers` meet.
    void FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers,
                   const LayerMatrix& matrix, std::vector<Pair>& pairs);

private:
    void Sort(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers);

    std::vector<uint32_t> m_order;  // proxy indices by layer, then by the left edge of the bounds
};

}  // namespace Engine
