#include "engine/backend/sdl/SteadyFrameTime.h"

#include <cmath>

namespace Engine {

float SteadyFrameTime::Next(float p_measured) {
    const float owed = m_behind + p_measured;
    // Off by more than the slack: this frame's own time, which leaves the clocks as far apart
    // as before it, within the slack.
    if (!m_started || std::abs(owed - m_held) > kSlack) m_held = p_measured;
    m_started = true;
    m_behind = owed - m_held;
    return m_held;
}

}  // namespace Engine
