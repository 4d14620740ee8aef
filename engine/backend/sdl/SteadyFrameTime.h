#pragma once

namespace Engine {

/// The frame time a real-time loop gives the game: the same as the frame before's while the
/// game's clock stays within `kSlack` of the real one, else the frame's own time. The time the
/// game is given changes seldom, so a recording of it (a replay, which plays back exactly the
/// times the game was given) holds few of them, and the game's clock never strays far from the
/// real one.
class SteadyFrameTime {
public:
    /// Seconds the game's clock may stand off the real one.
    static constexpr float kSlack = 0.004f;

    /// Given the real time a frame took, seconds, the time to run it with.
    float Next(float p_measured);

private:
    bool m_started = false;
    float m_held = 0;    // the time the frames are given now
    float m_behind = 0;  // real time not yet given to the game (below 0: given ahead of it)
};

}  // namespace Engine
