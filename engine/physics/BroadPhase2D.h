#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/physics/Bounds2D.h"

namespace Engine {

/// Finds the pairs of proxies whose bounds overlap and whose layers meet. Pairs of layers that
/// do not meet are never looked at. A layer with few proxies (the balls) is tested directly
/// against the proxies of the other layer; larger layers are swept along x, in an order kept
/// from pass to pass so that re-sorting after small motions is nearly free.
class BroadPhase2D {
public:
    /// Up to this many proxies, a layer is tested one by one against another layer, and all
    /// pairs within it are tested; cheaper than keeping both layers in order along x.
    static constexpr uint32_t kDirectLimit = 8;
    /// Bit b of entry a is set when layers a and b meet.
    using LayerMatrix = std::array<uint32_t, kLayerCount>;
    static_assert(kLayerCount <= 32, "a row holds one bit per layer");
    using Pair = std::pair<uint32_t, uint32_t>;

    /// A proxy was appended at `index`.
    void Add(uint32_t index);
    /// The proxy at `index` left and the last one, at `last`, moved into its place.
    void Remove(uint32_t index, uint32_t last);

    /// Appends to `pairs` every pair of proxies whose `bounds` overlap and whose `layers` meet.
    void FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers,
                   const LayerMatrix& matrix, std::vector<Pair>& pairs);

private:
    /// Positions [begin, end) of one layer's proxies in `m_order`.
    struct Run {
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t Size() const { return end - begin; }
    };

    void Sort(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers, uint32_t swept);
    void Gather(std::span<const Bounds2D> bounds);
    bool Meet(uint32_t p, uint32_t q) const {
        // Branch-free on purpose: the four tests are cheap and their outcome hard to predict.
        return (int(m_minX[p] <= m_maxX[q]) & int(m_minX[q] <= m_maxX[p]) &
                int(m_minY[p] <= m_maxY[q]) & int(m_minY[q] <= m_maxY[p])) != 0;
    }
    void Emit(uint32_t p, uint32_t q, std::vector<Pair>& pairs) const {
        pairs.emplace_back(m_order[p], m_order[q]);
    }
    void Direct(Run small, Run large, std::vector<Pair>& pairs);
    void DirectWithin(Run run, std::vector<Pair>& pairs) const;
    void Sweep(Run a, Run b, std::vector<Pair>& pairs) const;
    void SweepWithin(Run run, std::vector<Pair>& pairs) const;

    std::vector<uint32_t> m_order;        // proxy indices by layer; by left edge in swept layers
    bool m_orderStale = true;             // proxies came or went since the last sort
    std::vector<uint8_t> m_sortedLayers;  // the layers the order was made for
    // The bounds in that order, one array per edge, so the tests read memory in a row.
    std::vector<float> m_minX, m_minY, m_maxX, m_maxY;
    std::vector<uint32_t> m_hits;  // per position in a run: met the proxy being tested
};

}  // namespace Engine
