/*
 * Advances the frame clock and serves its values through static getters. Advance derives the
 * frame's deltas from the raw time, then adds them to both clocks; the getters read the current
 * runtime's TimeState.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Weight of the newest frame in the smoothed frame time (our choice).
constexpr float kSmoothing = 0.2f;

TimeState& State() { return Runtime::Current().TimeData(); }

}  // namespace

void TimeState::Advance(float rawSeconds) {
    unscaledDeltaTime = std::clamp(rawSeconds, 0.0f, Time::kMaxDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    // The first frame has no history and seeds the average. After that, 0.010 followed by a frame
    // of 0.020 gives 0.012.
    smoothDeltaTime = frameCount == 0 ? unscaledDeltaTime
                                      : smoothDeltaTime + (unscaledDeltaTime - smoothDeltaTime) * kSmoothing;
    clock += deltaTime;
    unscaledClock += unscaledDeltaTime;
    ++frameCount;
}

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return State().smoothDeltaTime; }
double Time::Clock() { return State().clock; }
double Time::UnscaledClock() { return State().unscaledClock; }
float Time::TimeScale() { return State().timeScale; }
// Negative scales become 0, so the scaled clock never runs backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return State().frameCount; }

}  // namespace Engine
