#include "engine/backend/sdl/SteadyFrameTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Engine::SteadyFrameTime;

// Frames of a 60 Hz display whose times jitter by up to 1.5 ms, with a stall of 0.2 s among
// them: the game's clock keeps within the slack of the real one at every frame, the time it is
// given changes at a small share of the frames, and the stall is given as it came.
TEST(SteadyFrameTime, KeepsTheClockCloseWhileTheTimeSeldomChanges) {
    SteadyFrameTime steady;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> jitter(-0.0015f, 0.0015f);
    double real = 0, given = 0;
    float last = -1;
    int changes = 0;
    constexpr int kFrames = 3600;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float measured = frame == 1000 ? 0.2f : 1.0f / 60 + jitter(random);
        const float seconds = steady.Next(measured);
        if (frame == 1000) {
            EXPECT_GT(seconds, 0.19f);
        }
        real += measured;
        given += seconds;
        ASSERT_LE(std::abs(real - given), SteadyFrameTime::kSlack + 1e-5) << "frame " << frame;
        changes += seconds != last;
        last = seconds;
    }
    EXPECT_LT(changes, kFrames / 6) << changes;
}

}  // namespace
