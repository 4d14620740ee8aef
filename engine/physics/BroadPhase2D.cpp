#include "engine/physics/BroadPhase2D.h"

#include <algorithm>

namespace Engine {
namespace {

// Pairs between two runs of proxies sorted by their left edge, found in one merged sweep;
// each overlapping pair is reported once, when the one further left is visited.
void SweepRuns(std::span<const uint32_t> a, std::span<const uint32_t> b,
               std::span<const Bounds2D> bounds, std::vector<BroadPhase2D::Pair>& pairs) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Bounds2D& left = bounds[a[i]];
        const Bounds2D& right = bounds[b[j]];
        if (left.min.x <= right.min.x) {
            for (size_t k = j; k < b.size() && bounds[b[k]].min.x <= left.max.x; ++k)
                if (left.Overlaps(bounds[b[k]])) pairs.emplace_back(a[i], b[k]);
            ++i;
        } else {
            for (size_t k = i; k < a.size() && bounds[a[k]].min.x <= right.max.x; ++k)
                if (right.Overlaps(bounds[a[k]])) pairs.emplace_back(a[k], b[j]);
            ++j;
        }
    }
}

// Pairs within one run sorted by left edge.
void SweepRun(std::span<const uint32_t> run, std::span<const Bounds2D> bounds,
              std::vector<BroadPhase2D::Pair>& pairs) {
    for (size_t i = 0; i < run.size(); ++i) {
        const Bounds2D& left = bounds[run[i]];
        for (size_t k = i + 1; k < run.size() && bounds[run[k]].min.x <= left.max.x; ++k)
            if (left.Overlaps(bounds[run[k]])) pairs.emplace_back(run[i], run[k]);
    }
}

}  // namespace

void BroadPhase2D::Add(uint32_t index) { m_order.push_back(index); }

void BroadPhase2D::Remove(uint32_t index, uint32_t last) {
    std::erase(m_order, index);
    if (last != index) std::replace(m_order.begin(), m_order.end(), last, index);
}

void BroadPhase2D::Sort(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers) {
    auto before = [&](uint32_t a, uint32_t b) {
        return layers[a] != layers[b] ? layers[a] < layers[b] : bounds[a].min.x < bounds[b].min.x;
    };
    // Insertion sort: between two passes few proxies change places.
    for (size_t i = 1; i < m_order.size(); ++i) {
        const uint32_t moving = m_order[i];
        size_t j = i;
        for (; j > 0 && before(moving, m_order[j - 1]); --j) m_order[j] = m_order[j - 1];
        m_order[j] = moving;
    }
}

void BroadPhase2D::FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers,
                             const LayerMatrix& matrix, std::vector<Pair>& pairs) {
    Sort(bounds, layers);

    // The runs of proxies of each layer, in layer order.
    struct Run {
        uint8_t layer;
        std::span<const uint32_t> proxies;
    };
    std::array<Run, kLayerCount> runs;
    size_t runCount = 0;
    const std::span<const uint32_t> order(m_order);
    for (size_t begin = 0; begin < order.size();) {
        size_t end = begin + 1;
        while (end < order.size() && layers[order[end]] == layers[order[begin]]) ++end;
        runs[runCount++] = {layers[order[begin]], order.subspan(begin, end - begin)};
        begin = end;
    }

    for (size_t r = 0; r < runCount; ++r) {
        const uint32_t meets = matrix[runs[r].layer];
        if (meets >> runs[r].layer & 1u) SweepRun(runs[r].proxies, bounds, pairs);
        for (size_t s = r + 1; s < runCount; ++s)
            if (meets >> runs[s].layer & 1u)
                SweepRuns(runs[r].proxies, runs[s].proxies, bounds, pairs);
    }
}

}  // namespace Engine
