#pragma once

#include <cstdint>

namespace Engine {

/// The frame clock of the running engine. All times are in seconds.
class Time {
public:
    /// Longest frame the simulation accepts; a longer pause is taken as this much.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    /// Scaled, clamped frame time of the current frame.
    static float DeltaTime();
    /// Clamped frame time before the time scale.
    static float UnscaledDeltaTime();
    /// Exponential moving average of the frame time, for fades that must not stutter.
    static float SmoothDeltaTime();
    /// Scaled time since the engine started; a double, so equal sums compare equal.
    static double Clock();
    static double UnscaledClock();
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Frames begun since the engine started (1 during the first frame).
    static int64_t FrameCount();
};

/// The state behind `Time`, owned by the runtime.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    double clock = 0;
    double unscaledClock = 0;
    float timeScale = 1;
    int64_t frameCount = 0;

    /// Starts a frame that took `rawSeconds` of wall or fixed time.
    void Advance(float rawSeconds);
};

}  // namespace Engine
