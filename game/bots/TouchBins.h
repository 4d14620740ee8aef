#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/OrientedShape2D.h"
#include "game/gameplay/LevelView.h"

namespace Tarvo {

/// The ring's angles, in bins of `kBins`, at which a ball touches a line's part where a plan
/// foresees it, remembered: every plan of an attempt foresees the lines in flight at the same
/// places as the plans before it, frame after frame, and each costs a contact test a bin.
class TouchBins {
public:
    static constexpr int kBins = 180;
    using Bins = std::bitset<kBins>;

    /// Forgets what it holds unless it was found for the ring and balls of `p_view`.
    void UseBallsOf(const LevelView& p_view);
    /// The bins at which ball `p_ball` touches `p_shape`, from `p_find` at the first asking.
    template <typename Find>
    const Bins& Of(const Engine::OrientedShape2D& p_shape, size_t p_ball, Find&& p_find) {
        const Key key = KeyOf(p_shape, p_ball);
        if (const auto known = _bins.find(key); known != _bins.end()) return known->second;
        if (_bins.size() >= kMostKept) _bins.clear();
        return _bins.emplace(key, p_find()).first->second;
    }
    void Clear();

private:
    // More than an attempt's lines ever take; beyond it, it starts again.
    static constexpr size_t kMostKept = size_t{1} << 16;

    // A shape's numbers and the ball, compared bit for bit: the same bits give the same tests.
    struct Key {
        uint32_t words[8];
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& p_key) const;
    };

    static Key KeyOf(const Engine::OrientedShape2D& p_shape, size_t p_ball);

    std::vector<uint32_t> _balls;  // the ring's centre and each ball's place and size, as bits
    std::unordered_map<Key, Bins, Hash> _bins;
};

}  // namespace Tarvo
