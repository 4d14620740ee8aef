#include "engine/backend/sdl/FrameLimiter.h"

namespace Engine {

void FrameLimiter::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond == m_rate) return;
    m_rate = framesPerSecond > 0 ? framesPerSecond : 0;
    m_period = m_rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(1.0 / m_rate))
                          : Clock::duration{0};
    m_started = false;
}

FrameLimiter::Clock::time_point FrameLimiter::NextStart(Clock::time_point now) {
    if (m_rate == 0) return now;
    if (!m_started) {
        m_started = true;
        m_next = now;
    }
    m_next += m_period;
    // More than a period behind: a stall, not a slow frame. Start a new grid.
    if (m_next < now - m_period) m_next = now;
    return m_next < now ? now : m_next;
}

}  // namespace Engine
