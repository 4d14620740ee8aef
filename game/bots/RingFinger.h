#pragma once

#include "engine/core/Math.h"

namespace Tarvo {

class PlayerController;

/// The one finger a bot plays with, sent as the pointer events a touch screen makes: a touch at
/// the screen's centre that starts the level, then a press below the centre held for the rest
/// of play, where dragging to the right turns the ring counter-clockwise. Drags are worked out
/// in the canvas units of the level's player controller, so a turn asked for is the turn made.
/// Near an edge of the screen the finger lifts and presses again on the other side, as a
/// person's does; that frame turns nothing.
class RingFinger {
public:
    /// A new level: the finger is off the screen.
    void Reset() { _state = State::Off; }
    /// Before a frame, while play has not started: touches to start it. False once it has
    /// touched and the finger holds its press for drags.
    bool Touch();
    /// Before a frame: drags so that the ring turns by `p_degrees` (counter-clockwise) in it.
    /// Returns the degrees asked of the game, 0 in a frame in which the finger presses again.
    float Turn(const PlayerController& p_player, float p_degrees);
    /// Takes the finger off the screen.
    void Lift();

private:
    enum class State { Off, Touched, Holding };
    static constexpr int kFinger = 1;

    Engine::Vector2 Press() const;

    State _state = State::Off;
    Engine::Vector2 _at{0, 0};  // pixels
};

}  // namespace Tarvo
