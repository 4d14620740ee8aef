#pragma once

#include "engine/core/Ref.h"
#include "game/replay/AttemptRecord.h"
#include "game/replay/AttemptTracker.h"

namespace Tarvo {

class GameController;

/// Follows the level attempts of the game scene, whoever plays them, on frames someone else
/// runs: an attempt begins with a level not decided yet and ends once it is decided and its
/// profile update has been saved (`GameController::IsLevelEnded`). Attempts are numbered from 1.
class AttemptWatch {
public:
    /// After each frame: true once the attempt followed has ended; `Finish` gives its record.
    bool AfterFrame();
    AttemptRecord Finish();

private:
    Engine::Ref<GameController> _attempt;  // the level of the attempt being followed
    AttemptTracker _tracker;
    int _attempts = 0;
};

}  // namespace Tarvo
