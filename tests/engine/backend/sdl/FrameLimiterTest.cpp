#include "engine/backend/sdl/FrameLimiter.h"

#include <gtest/gtest.h>

namespace {

using Engine::FrameLimiter;
using std::chrono::milliseconds;

const FrameLimiter::Clock::time_point t0{std::chrono::seconds(100)};

TEST(FrameLimiter, StartsFramesOnAGridOfPeriods) {
    FrameLimiter limiter;
    limiter.SetFrameRate(50);
    ASSERT_EQ(milliseconds(20), limiter.Period());
    EXPECT_EQ(t0 + milliseconds(20), limiter.NextStart(t0));
    // Frames that end early or late within a period keep to the grid.
    EXPECT_EQ(t0 + milliseconds(40), limiter.NextStart(t0 + milliseconds(25)));
    EXPECT_EQ(t0 + milliseconds(60), limiter.NextStart(t0 + milliseconds(59)));
}

TEST(FrameLimiter, CatchesUpASlowFrameButRestartsAfterAStall) {
    FrameLimiter limiter;
    limiter.SetFrameRate(50);
    limiter.NextStart(t0);
    // 10 ms late: start at once, the grid stays.
    EXPECT_EQ(t0 + milliseconds(50), limiter.NextStart(t0 + milliseconds(50)));
    EXPECT_EQ(t0 + milliseconds(60), limiter.NextStart(t0 + milliseconds(52)));
    // A stall of seconds: no burst of frames to catch up, a new grid from now.
    const auto later = t0 + std::chrono::seconds(3);
    EXPECT_EQ(later, limiter.NextStart(later));
    EXPECT_EQ(later + milliseconds(20), limiter.NextStart(later + milliseconds(1)));
}

TEST(FrameLimiter, NoRateMeansNoWaitAndANewRateANewGrid) {
    FrameLimiter limiter;
    EXPECT_EQ(t0, limiter.NextStart(t0));
    limiter.SetFrameRate(-5);
    EXPECT_EQ(0, limiter.FrameRate());
    EXPECT_EQ(t0, limiter.NextStart(t0));

    limiter.SetFrameRate(100);
    limiter.NextStart(t0);
    limiter.SetFrameRate(25);
    EXPECT_EQ(t0 + milliseconds(45), limiter.NextStart(t0 + milliseconds(5)));
}

}  // namespace
