#pragma once

namespace Tarvo {

/// Play stopped (the player left the window or asked for a break) or goes on again.
struct PauseEvent final {
    explicit PauseEvent(bool p_paused) : m_paused(p_paused) {}
    bool m_paused;
};

}  // namespace Tarvo
