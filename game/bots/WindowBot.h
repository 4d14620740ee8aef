#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/platform/PointerInput.h"
#include "game/bots/EndScreenPlayer.h"

namespace Tarvo {

class Bot;
class GameController;

/// A bot playing along in a window, on frames the window runs: it follows the levels as they
/// come and touches through the window's own input queue, as a touch screen does, so its
/// touches take the player's path. Nobody plays through a pause: the tap that resumes is the
/// player's.
class WindowBot {
public:
    /// Where its touches go: a finger put down, moved or lifted, in the engine's pixels; and
    /// every finger it has down lifted where it last was.
    struct Finger {
        std::function<void(const Engine::PointerEvent&)> touch;
        std::function<void()> lift;
    };
    /// What it does: everything (each level started and its end screen tapped through), only
    /// the ring once a level is in play (something else taps the screens), or nothing for now.
    enum class Role { Everything, RingOnly, Nothing };

    WindowBot(Bot& p_bot, Finger p_finger) : _bot(p_bot), _finger(std::move(p_finger)) {}

    /// Before each frame.
    void BeforeFrame(Role p_role);

private:
    Bot& _bot;
    Finger _finger;
    EndScreenPlayer _endScreen;
    Engine::Ref<GameController> _level;
};

}  // namespace Tarvo
