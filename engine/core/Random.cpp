#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace Engine {
namespace {

struct Xoshiro128 {
    uint32_t s[4];

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(uint64_t seed) {
        // splitmix64 spreads any seed, zero included, over the whole state.
        for (int i = 0; i < 4; i += 2) {
            uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<uint32_t>(z);
            s[i + 1] = static_cast<uint32_t>(z >> 32);
        }
    }
};

// Process-wide: the engine has one shared generator, seeded once for the whole run.
Xoshiro128& Generator() {
    static Xoshiro128 generator = [] {
        Xoshiro128 g{};
        g.Seed(0);
        return g;
    }();
    return generator;
}

// Uniform in [0, span) for span > 0, by rejection so no value is favoured.
uint32_t Bounded(uint32_t span) {
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t x;
    do x = Generator().Next();
    while (x >= limit);
    return x % span;
}

}  // namespace

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

uint32_t Random::NextBits() { return Generator().Next(); }

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) return min + static_cast<int>(Bounded(static_cast<uint32_t>(max - min)));
    return max + 1 + static_cast<int>(Bounded(static_cast<uint32_t>(min - max)));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
    return static_cast<float>(Generator().Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace Engine
