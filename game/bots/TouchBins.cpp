/*
 * Builds the keys under which touch results are remembered. The ring and balls are not in the key,
 * so `UseBallsOf` must run before lookups whenever they may have changed.
 */
#include "game/bots/TouchBins.h"

#include <bit>
#include <utility>

namespace Tarvo {
namespace {

// Compared as bits, 0.0 and -0.0 differ, which costs only a repeated search, while a NaN matches
// itself.
uint32_t Bits(float p_value) {
    return std::bit_cast<uint32_t>(p_value);
}

}  // namespace

void TouchBins::UseBallsOf(const LevelView& p_view) {
    // Three words a ball after the centre, so a changed number of balls also differs.
    std::vector<uint32_t> balls{Bits(p_view.RingCentre().x), Bits(p_view.RingCentre().y)};
    for (const LevelView::Ball& ball : p_view.Balls())
        balls.insert(balls.end(), {Bits(ball.distance), Bits(ball.offset), Bits(ball.radius)});
    if (balls == _balls) return;
    _balls = std::move(balls);
    _bins.clear();
}

void TouchBins::Clear() {
    _balls.clear();
    _bins.clear();
}

TouchBins::Key TouchBins::KeyOf(const Engine::OrientedShape2D& p_shape, size_t p_ball) {
    return {{Bits(p_shape.centre.x), Bits(p_shape.centre.y), Bits(p_shape.a.x), Bits(p_shape.a.y),
             Bits(p_shape.b.x), Bits(p_shape.b.y), Bits(p_shape.radius),
             static_cast<uint32_t>(p_ball)}};
}

size_t TouchBins::Hash::operator()(const Key& p_key) const {
    // Colliding hashes do no harm, as `Key` equality decides.
    uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a over the words
    for (const uint32_t word : p_key.words) hash = (hash ^ word) * 0x100000001b3u;
    return static_cast<size_t>(hash);
}

}  // namespace Tarvo
