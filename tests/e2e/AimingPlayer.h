#pragma once

#include <optional>

#include "engine/core/Math.h"

/// Plays the game scene as a careful player would: each frame it finds the line nearest to the
/// ring on its way in and turns the ring, by drags below the screen centre, so that the ball of
/// the line's colour meets it (or, for a hole line, so the ring points along its travel). A
/// finger's speed is limited to `kMaxTurn` degrees a frame. Its drags come from the screen's
/// size and the game canvas's scaling, worked out here, and it notes how far each one missed
/// the turn it meant.
class AimingPlayer {
public:
    static constexpr float kMaxTurn = 30;

    /// Queues this frame's pointer events.
    void Act();

    int Drags() const { return _drags; }
    /// The largest difference, in degrees, between a drag's turn of the ring and the turn meant.
    float WorstMiss() const { return _worstMiss; }

private:
    bool _touched = false;
    int _drags = 0;
    std::optional<float> _meant;  // the ring's angle the last drag should give
    float _worstMiss = 0;
};
