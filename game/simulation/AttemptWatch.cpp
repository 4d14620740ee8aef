/*
 * Recognises a new attempt by a changed controller instance and hands the other frames to the
 * tracker.
 */
#include "game/simulation/AttemptWatch.h"

#include "game/gameplay/GameController.h"
#include "game/simulation/LevelRunner.h"

namespace Tarvo {

bool AttemptWatch::AfterFrame() {
    GameController* level = GameController::Instance();
    if (!level) return false;
    if (level != _attempt.Get()) {
        // Once `Finish` has cleared `_attempt`, the decided level still present must not count
        // again.
        if (GameController::IsGameOver()) return false;
        _attempt = level;
        _tracker.Begin(++_attempts);
        return false;
    }
    _tracker.AfterFrame();
    return LevelRunner::LevelEnded();
}

AttemptRecord AttemptWatch::Finish() {
    _attempt = nullptr;
    return _tracker.Finish();
}

}  // namespace Tarvo
