#pragma once

#include <functional>

#include "engine/platform/KeyInput.h"

namespace Tarvo {

/// The turning keys a bot plays with instead of a finger: a press of the left arrow starts the
/// level, then each frame it holds the left arrow, the right arrow or neither, whichever
/// brings the ring nearest the turn it wants at the keys' speed.
class RingKeys {
public:
    /// Where the presses (true) and releases go: the engine's key input, or a window's queue.
    using Sink = std::function<void(Engine::KeyCode, bool)>;

    explicit RingKeys(Sink p_sink) : _sink(std::move(p_sink)) {}

    /// A new level: nothing pressed for it yet.
    void Reset() { _started = false; }
    /// Before a frame, while play has not started: presses to start it. False once it has.
    bool Touch();
    /// Before a frame of `p_frame` seconds: holds the key that turns the ring toward
    /// `p_degrees` (counter-clockwise) in it. Returns the degrees asked of the game.
    float Turn(float p_degrees, float p_frame);
    /// Lets go of any key held.
    void Lift() { Hold(kNone); }

private:
    static constexpr int kNone = 0;
    void Hold(int p_way);  // -1 right, 0 none, 1 left

    Sink _sink;
    int _held = kNone;
    bool _started = false;
};

}  // namespace Tarvo
