#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "game/simulation/AttemptTracker.h"
#include "game/simulation/LevelHold.h"
#include "game/simulation/Replay.h"

namespace Tarvo {

class GameController;

/// Plays a replay back on the frames the caller runs: queues each frame's recorded pointer
/// events before it and, after it, checks each attempt's ending against the recording (the
/// frame of the decision and the ring's angle then, the result, the frame of the saved update
/// and the profile). Stops at the first difference, which it logs at error level.
class ReplayPlayer {
public:
    /// Checks the first `p_attempts` endings (all when 0 or more than there are); touch
    /// positions are multiplied by `p_scale`, for a screen of another size.
    ReplayPlayer(const Replay& p_replay, int p_attempts, Engine::Vector2 p_scale = {1, 1});

    /// Before each frame.
    void BeforeFrame();
    /// After each frame. False once the run has gone otherwise than the recording.
    bool AfterFrame();
    /// Every attempt checked ended as recorded.
    bool Done() const { return _checked == _attempts; }
    int Checked() const { return static_cast<int>(_checked); }

private:
    bool Differs(const std::string& p_what);

    const Replay& _replay;
    size_t _attempts;
    Engine::Vector2 _scale;
    size_t _touch = 0;
    size_t _checked = 0;
    Engine::Ref<GameController> _attempt;  // the level of the attempt being followed
    AttemptTracker _tracker;
    LevelHold _hold;
};

}  // namespace Tarvo
