#include "engine/physics/BroadPhase2D.h"

#include <algorithm>
#include <bit>

namespace Engine {

void BroadPhase2D::Add(uint32_t index) {
    m_order.push_back(index);
    m_orderStale = true;
}

void BroadPhase2D::Remove(uint32_t index, uint32_t last) {
    std::erase(m_order, index);
    if (last != index) std::replace(m_order.begin(), m_order.end(), last, index);
    m_orderStale = true;
}

void BroadPhase2D::Sort(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers,
                        uint32_t swept) {
    // With nothing to sweep only the grouping by layer matters; it holds until proxies come,
    // go or change layers.
    if (!swept && !m_orderStale &&
        std::equal(layers.begin(), layers.end(), m_sortedLayers.begin(), m_sortedLayers.end()))
        return;
    m_orderStale = false;
    m_sortedLayers.assign(layers.begin(), layers.end());

    // Layers that are not swept keep whatever order they have, so their proxies never move.
    auto before = [&](uint32_t a, uint32_t b) {
        if (layers[a] != layers[b]) return layers[a] < layers[b];
        return (swept >> layers[a] & 1u) && bounds[a].min.x < bounds[b].min.x;
    };
    // Insertion sort: between two passes few proxies change places.
    for (size_t i = 1; i < m_order.size(); ++i) {
        const uint32_t moving = m_order[i];
        size_t j = i;
        for (; j > 0 && before(moving, m_order[j - 1]); --j) m_order[j] = m_order[j - 1];
        m_order[j] = moving;
    }
}

void BroadPhase2D::Gather(std::span<const Bounds2D> bounds) {
    const size_t n = m_order.size();
    m_minX.resize(n);
    m_minY.resize(n);
    m_maxX.resize(n);
    m_maxY.resize(n);
    for (size_t p = 0; p < n; ++p) {
        const Bounds2D& b = bounds[m_order[p]];
        m_minX[p] = b.min.x;
        m_minY[p] = b.min.y;
        m_maxX[p] = b.max.x;
        m_maxY[p] = b.max.y;
    }
}

void BroadPhase2D::Direct(Run small, Run large, std::vector<Pair>& pairs) {
    m_hits.resize(large.Size());
    uint32_t* hits = m_hits.data();
    const float* minXs = &m_minX[large.begin];
    const float* minYs = &m_minY[large.begin];
    const float* maxXs = &m_maxX[large.begin];
    const float* maxYs = &m_maxY[large.begin];
    for (uint32_t p = small.begin; p < small.end; ++p) {
        // No branch and no call in the first loop, so the compiler tests several at once;
        // hits are few, so the second one looks at four at a time.
        const float minX = m_minX[p], minY = m_minY[p], maxX = m_maxX[p], maxY = m_maxY[p];
        uint32_t any = 0;
        for (uint32_t k = 0; k < large.Size(); ++k) {
            hits[k] = uint32_t(minX <= maxXs[k]) & uint32_t(minXs[k] <= maxX) &
                      uint32_t(minY <= maxYs[k]) & uint32_t(minYs[k] <= maxY);
            any |= hits[k];
        }
        if (!any) continue;
        const uint32_t n = large.Size();
        uint32_t k = 0;
        for (; k + 4 <= n; k += 4) {
            if (!(hits[k] | hits[k + 1] | hits[k + 2] | hits[k + 3])) continue;
            for (uint32_t h = k; h < k + 4; ++h)
                if (hits[h]) Emit(p, large.begin + h, pairs);
        }
        for (; k < n; ++k)
            if (hits[k]) Emit(p, large.begin + k, pairs);
    }
}

void BroadPhase2D::DirectWithin(Run run, std::vector<Pair>& pairs) const {
    for (uint32_t p = run.begin; p < run.end; ++p)
        for (uint32_t q = p + 1; q < run.end; ++q)
            if (Meet(p, q)) Emit(p, q, pairs);
}

// Two runs sorted by their left edge, in one merged sweep; each overlapping pair is reported
// once, when the one further left is visited.
void BroadPhase2D::Sweep(Run a, Run b, std::vector<Pair>& pairs) const {
    uint32_t i = a.begin;
    uint32_t j = b.begin;
    while (i < a.end && j < b.end) {
        if (m_minX[i] <= m_minX[j]) {
            for (uint32_t k = j; k < b.end && m_minX[k] <= m_maxX[i]; ++k)
                if (Meet(i, k)) Emit(i, k, pairs);
            ++i;
        } else {
            for (uint32_t k = i; k < a.end && m_minX[k] <= m_maxX[j]; ++k)
                if (Meet(j, k)) Emit(k, j, pairs);
            ++j;
        }
    }
}

void BroadPhase2D::SweepWithin(Run run, std::vector<Pair>& pairs) const {
    for (uint32_t i = run.begin; i < run.end; ++i)
        for (uint32_t k = i + 1; k < run.end && m_minX[k] <= m_maxX[i]; ++k)
            if (Meet(i, k)) Emit(i, k, pairs);
}

void BroadPhase2D::FindPairs(std::span<const Bounds2D> bounds, std::span<const uint8_t> layers,
                             const LayerMatrix& matrix, std::vector<Pair>& pairs) {
    std::array<uint32_t, kLayerCount> counts{};
    uint32_t present = 0;
    for (const uint8_t layer : layers) {
        ++counts[layer];
        present |= 1u << layer;
    }

    // The layers that must be in order along x: large ones that meet themselves, and both of
    // any two large layers that meet.
    uint32_t swept = 0;
    for (uint32_t rest = present; rest; rest &= rest - 1) {
        const int l = std::countr_zero(rest);
        if (counts[l] <= kDirectLimit) continue;
        for (uint32_t meets = matrix[l] & present; meets; meets &= meets - 1) {
            const int m = std::countr_zero(meets);
            if (counts[m] > kDirectLimit) swept |= 1u << l | 1u << m;
        }
    }
    Sort(bounds, layers, swept);

    Gather(bounds);
    std::array<Run, kLayerCount> runs;
    uint32_t next = 0;
    for (uint32_t rest = present; rest; rest &= rest - 1) {
        const int l = std::countr_zero(rest);
        runs[l] = {next, next + counts[l]};
        next += counts[l];
    }

    for (uint32_t rest = present; rest; rest &= rest - 1) {
        const int l = std::countr_zero(rest);
        const Run run = runs[l];
        if (matrix[l] >> l & 1u) {
            if (swept >> l & 1u)
                SweepWithin(run, pairs);
            else
                DirectWithin(run, pairs);
        }
        // Each other layer once, from the lower of the two.
        for (uint32_t meets = matrix[l] & present & ~((2u << l) - 1); meets; meets &= meets - 1) {
            const Run other = runs[std::countr_zero(meets)];
            if (run.Size() <= kDirectLimit)
                Direct(run, other, pairs);
            else if (other.Size() <= kDirectLimit)
                Direct(other, run, pairs);
            else
                Sweep(run, other, pairs);
        }
    }
}

}  // namespace Engine
