/*
 * Checks a finder of overlapping box pairs against a plain test of every pair. The fixture owns
 * the boxes and their layers, and tells the finder only when a proxy comes or goes; movement and
 * layer changes reach it through the arrays passed to FindPairs. Found and Expected both put the
 * smaller index first, so their sets can be compared directly after each round of changes.
 */
#include "engine/physics/BroadPhase2D.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

using Engine::Bounds2D;
using Engine::BroadPhase2D;
using Engine::Vector2;

namespace {

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// Proxies kept the way the physics world keeps them: parallel arrays, the last one moved into
// the place of one that leaves.
class BroadPhase2DTest : public ::testing::Test {
protected:
    // With all bits set, every layer meets every layer until a test clears some with Meet.
    BroadPhase2DTest() { matrix.fill(~0u); }

    void Add(Vector2 at, float size, uint8_t layer) {
        // The array's size before the push is the new proxy's index, so this line has to come
        // before the pushes.
        broadPhase.Add(static_cast<uint32_t>(bounds.size()));
        bounds.push_back({at, at + size});
        layers.push_back(layer);
    }
    // The finder gets both indices because the last proxy takes over the freed one: with five
    // proxies, Remove(1) turns proxy 4 into proxy 1. Removing the last one copies it onto itself
    // and passes the same index twice. There must be at least one proxy, or the subtraction wraps
    // round.
    void Remove(uint32_t index) {
        const uint32_t last = static_cast<uint32_t>(bounds.size() - 1);
        bounds[index] = bounds[last];
        layers[index] = layers[last];
        bounds.pop_back();
        layers.pop_back();
        broadPhase.Remove(index, last);
    }
    // Writes the bit in both rows to keep the matrix symmetric; Expected reads only the row of the
    // lower-numbered proxy's layer.
    void Meet(int a, int b, bool meet) {
        matrix[a] = meet ? matrix[a] | 1u << b : matrix[a] & ~(1u << b);
        matrix[b] = meet ? matrix[b] | 1u << a : matrix[b] & ~(1u << a);
    }

    PairSet Found() {
        std::vector<BroadPhase2D::Pair> pairs;
        broadPhase.FindPairs(bounds, layers, matrix, pairs);
        PairSet found;
        for (auto [a, b] : pairs) {
            // A set would hide a repeated pair, so the result of emplace is checked. Ordering the
            // indices first makes 2-1 count as a repeat of 1-2.
            EXPECT_TRUE(found.emplace(std::min(a, b), std::max(a, b)).second)
                << "pair " << a << "-" << b << " reported twice";
        }
        return found;
    }
    // Every pair, one by one.
    PairSet Expected() const {
        PairSet expected;
        for (uint32_t a = 0; a < bounds.size(); ++a)
            for (uint32_t b = a + 1; b < bounds.size(); ++b) {
                const Bounds2D& p = bounds[a];
                const Bounds2D& q = bounds[b];
                // The comparisons include equality, so boxes that share just an edge or a corner
                // overlap.
                const bool overlap = p.min.x <= q.max.x && q.min.x <= p.max.x &&
                                     p.min.y <= q.max.y && q.min.y <= p.max.y;
                if (overlap && (matrix[layers[a]] >> layers[b] & 1u)) expected.emplace(a, b);
            }
        return expected;
    }

    BroadPhase2D broadPhase;
    std::vector<Bounds2D> bounds;
    std::vector<uint8_t> layers;
    BroadPhase2D::LayerMatrix matrix;
};

TEST_F(BroadPhase2DTest, TouchingEdgesCountAndLayersThatDoNotMeetAreSkipped) {
    Add({0, 0}, 1, 0);
    Add({1, 1}, 1, 0);  // corner to corner
    Add({0.5f, 0.5f}, 1, 3);
    Add({0.5f, 0.5f}, 1, 3);
    // All six pairs of these boxes touch or overlap; this removes only 2-3, the pair within layer
    // 3.
    Meet(3, 3, false);
    EXPECT_THAT(Found(),
                ::testing::ElementsAre(std::pair(0u, 1u), std::pair(0u, 2u), std::pair(0u, 3u),
                                       std::pair(1u, 2u), std::pair(1u, 3u)));
}

// Layer sizes on both sides of the limit below which layers are tested one by one instead of
// being swept, so every way of pairing two layers is taken.
struct Mix {
    const char* name;
    std::vector<int> perLayer;  // proxies on layers 0, 1, ...
    // When false, the bits on the matrix diagonal are cleared and only pairs across two layers
    // remain.
    bool layersMeetThemselves;
};

class BroadPhaseMixTest : public BroadPhase2DTest, public ::testing::WithParamInterface<Mix> {};

TEST_P(BroadPhaseMixTest, FindsExactlyThePairsOfATestOfEveryPairAsProxiesMoveComeAndGo) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(0, 10);
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);
    const std::vector<int>& perLayer = GetParam().perLayer;
    for (size_t layer = 0; layer < perLayer.size(); ++layer) {
        if (!GetParam().layersMeetThemselves) Meet(int(layer), int(layer), false);
        for (int i = 0; i < perLayer[layer]; ++i)
            Add({place(random), place(random)}, size(random), uint8_t(layer));
    }

    for (int pass = 0; pass < 60; ++pass) {
        SCOPED_TRACE(pass);
        // Comparing before each round of changes makes a wrong index or order show up in the pass
        // after the one that caused it.
        ASSERT_EQ(Found(), Expected());
        // Both corners move by the same step, so sizes stay as they were. The finder is not told
        // of the move.
        for (Bounds2D& b : bounds) {
            const Vector2 by(step(random), step(random));
            b = {b.min + by, b.max + by};
        }
        // The periods 7, 9, 5 and 11 share no factor, so the changes fall together in varying
        // combinations. The size check leaves one proxy for the steps below, which read the last
        // layer and divide by the count.
        if (pass % 7 == 3 && bounds.size() > 1) Remove(uint32_t(random() % bounds.size()));
        if (pass % 9 == 4)
            Add({place(random), place(random)}, size(random), uint8_t(random() % perLayer.size()));
        if (pass % 5 == 2) {
            // One on the last one's layer goes and another comes there: the same layers as
            // before, in a new order.
            std::vector<uint32_t> sameLayer;
            for (uint32_t i = 0; i < layers.size(); ++i)
                if (layers[i] == layers.back()) sameLayer.push_back(i);
            // Copied before the removal, which shortens the array and may change its last entry.
            const uint8_t layer = layers.back();
            // The list cannot be empty, as it holds at least the last proxy itself.
            Remove(sameLayer[random() % sameLayer.size()]);
            Add({place(random), place(random)}, size(random), layer);
        }
        // In the mix of three layers this can also move a proxy from layer 2 to layer 3, which
        // starts with none. The finder sees the change only in the layers array.
        if (pass % 11 == 5) layers[random() % layers.size()] ^= 1;  // moves between layers 0 and 1
    }
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Layers, BroadPhaseMixTest,
                         ::testing::Values(Mix{"OneSmallLayer", {6}, true},
                                           Mix{"OneLargeLayer", {60}, true},
                                           Mix{"FewAgainstMany", {2, 80}, false},
                                           Mix{"ManyAgainstFew", {80, 3}, false},
                                           Mix{"ManyAgainstManyAndThemselves", {40, 50}, true},
                                           Mix{"ManyAgainstMany", {40, 50}, false},
                                           Mix{"ThreeLayers", {5, 30, 12}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
