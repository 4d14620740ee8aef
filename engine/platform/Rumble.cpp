/*
 * Forwards rumble requests to the handler kept in the current runtime, after bringing both
 * strengths into 0..1.
 */
#include "engine/platform/Rumble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct RumbleState {
    Rumble::Handler handler;
};

RumbleState& State() {
    return Runtime::Current().Extension<RumbleState>();
}

float Strength(float value) {
    // Clamping alone would let NaN through, so non-finite input becomes 0: 1.5 gives 1, but
    // infinity gives 0.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void Rumble::SetHandler(Handler handler) {
    State().handler = std::move(handler);
}

bool Rumble::Play(float low, float high, int64_t milliseconds) {
    const Handler& handler = State().handler;
    if (!handler || milliseconds <= 0) return false;
    return handler(Strength(low), Strength(high), milliseconds);
}

}  // namespace Engine
