#pragma once

#include <chrono>

namespace Engine {

/// Paces a real-time frame loop to a frame rate when the display's refresh does not (no vsync,
/// or a target below the refresh rate). Frames are scheduled on a fixed grid of periods, so
/// short sleeps' errors do not add up; a frame late by less than a period is caught up, while
/// after a longer stall the grid restarts from now instead of rushing frames.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second; 0 or less: no limit.
    void SetFrameRate(int framesPerSecond);
    int FrameRate() const { return m_rate; }
    Clock::duration Period() const { return m_period; }

    /// Given the time a frame finished, the time the next one may start (`now` or later).
    Clock::time_point NextStart(Clock::time_point now);

private:
    int m_rate = 0;
    Clock::duration m_period{0};
    Clock::time_point m_next{};
    bool m_started = false;
};

}  // namespace Engine
