#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/replay/AttemptWatch.h"
#include "game/replay/LevelHold.h"
#include "game/replay/Replay.h"

namespace Tarvo {

/// Plays a replay back on the frames the caller runs: before each frame it queues the frame's
/// recorded pointer events, keys and pauses and gives its frame time; after it, checks each attempt's ending
/// against the recording (the frame of the decision and the ring's angle then, the result, the
/// frame of the saved update and the profile). Stops at the first difference, which it logs at
/// error level.
class ReplayPlayer {
public:
    /// Where the touches land: on a screen set to the recording's size as it went (headless),
    /// or on a window's screen as it is, with the touches scaled to it.
    enum class Screen { Recorded, Window };

    /// Checks the first `p_attempts` endings (all when 0 or more than there are); checking all,
    /// it plays on to the recording's last frame, as a recording that stopped mid-attempt (a
    /// window closed, a crash) ends.
    ReplayPlayer(const Replay& p_replay, int p_attempts, Screen p_screen);

    /// Before each frame.
    void BeforeFrame();
    /// The coming frame's time, seconds, once `BeforeFrame` has run.
    float FrameSeconds() const { return _seconds; }
    /// After each frame. False once the run has gone otherwise than the recording.
    bool AfterFrame();
    /// Every attempt checked ended as recorded, and the frames to play are played.
    bool Done() const;
    int Checked() const { return static_cast<int>(_checked); }

private:
    void UseScreen(int p_width, int p_height);
    bool Differs(const std::string& p_what);

    const Replay& _replay;
    size_t _attempts;
    int64_t _lastFrame;
    Screen _screen;
    Engine::Vector2 _scale{1, 1};
    float _seconds;
    size_t _touch = 0;
    size_t _step = 0;
    size_t _resize = 0;
    size_t _key = 0;
    size_t _pause = 0;
    size_t _checked = 0;
    AttemptWatch _watch;
    LevelHold _hold;
};

}  // namespace Tarvo
