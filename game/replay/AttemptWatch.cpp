/*
 * Turns the scene's current level controller into numbered attempts and hands later frames to the
 * tracker until the level has ended.
 */
#include "game/replay/AttemptWatch.h"

#include "game/gameplay/GameController.h"

namespace Tarvo {

bool AttemptWatch::AfterFrame() {
    GameController* level = GameController::Instance();
    if (!level) return false;
    if (level != _attempt.Get()) {
        // A level already over when first seen starts no attempt.
        if (GameController::IsGameOver()) return false;
        _attempt = level;
        _tracker.Begin(++_attempts);
        return false;
    }
    _tracker.AfterFrame();
    return GameController::IsLevelEnded();
}

AttemptRecord AttemptWatch::Finish() {
    _attempt = nullptr;
    return _tracker.Finish();
}

}  // namespace Tarvo
