#pragma once

#include "engine/core/Math.h"

/// Plays the game scene as a careful player would: each frame it finds the line nearest to the
/// ring on its way in and turns the ring, by drags below the screen centre, so that the ball of
/// the line's colour meets it (or, for a hole line, so the ring points along its travel). A
/// finger's speed is limited to `kMaxTurn` degrees a frame.
class AimingPlayer {
public:
    static constexpr float kMaxTurn = 30;

    /// Queues this frame's pointer events.
    void Act();

    int Drags() const { return _drags; }

private:
    bool _touched = false;
    int _drags = 0;
};
