/*
 * Checks a seeded random generator: the same seed repeats the sequence, integer and float ranges
 * honour their ends, and points in the unit ball are spread evenly by volume. The generator is
 * called through static functions, so its state is shared and each test seeds it before drawing.
 */
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using Engine::Random;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        // Adding a float draw to an integer draw means both kinds must repeat after reseeding for
        // the sequences to match.
        for (int i = 0; i < 50; ++i) values.push_back(Random::Value() + Random::Range(0, 1000));
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesHaveTheirEnds) {
    Random::InitState(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) ints.insert(Random::Range(2, 6));
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4, 5}));  // max exclusive
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    std::set<int> reversed;
    // With the arguments swapped, the first is still included and the second still left out, so 6
    // appears and 2 does not.
    for (int i = 0; i < 2000; ++i) reversed.insert(Random::Range(6, 2));
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5, 6}));

    for (int i = 0; i < 10000; ++i) {
        float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, PointInsideTheUnitBallFillsItsVolume) {
    Random::InitState(9);
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float r = glm::length(Random::InsideUnitSphere());
        ASSERT_LE(r, 1.0f);
        if (r < 0.5f) ++inner;
    }
    // Uniform in volume: an eighth of the points lie within half the radius.
    EXPECT_NEAR(inner / double(n), 0.125, 0.01);
}

}  // namespace
