#pragma once

#include <vector>

#include "game/replay/AttemptRecord.h"
#include "game/gameplay/LevelView.h"

namespace Tarvo {

/// Follows one level attempt frame by frame, reading the scene and changing nothing, for its
/// record: which breakable lines went past the ring unbroken, and which line a ball died on.
class AttemptTracker {
public:
    /// The attempt's level has loaded (its controller is awake): notes what it starts from.
    void Begin(int p_attempt);
    /// After each frame of the attempt.
    void AfterFrame();
    /// Once the attempt's profile update has been saved.
    AttemptRecord Finish();

private:
    void CountIfPast(const LevelView::Line& p_line, bool p_gone);
    void FindKiller();

    LevelView _view;
    AttemptRecord _record;
    float _startProgress = 0;
    bool _decided = false;
    std::vector<int> _past;  // numbers of the breakable lines counted as dodged
};

}  // namespace Tarvo
