#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Component;
}  // namespace Engine

namespace Tarvo {

class Bot;

/// Leaves the end-of-level screen as a player's finger does, for bots: once something asks for
/// a tap and has been up for a moment (`kReadingSeconds`, enough for the screen's buttons to
/// have come in), it taps, through the same pointer events a finger makes. In this order: the
/// native review question (yes), the rate-us popup (its close button), the continue offer's
/// button when the bot takes continues, else the screen's close button. Taps nothing while a
/// fade runs or before the level is decided. Acts once per frame, before the frame runs.
class EndScreenPlayer {
public:
    static constexpr double kReadingSeconds = 1.2;

    void Act(const Bot& p_bot);

    /// The active button whose bound calls include `p_method` of `p_receiver`; null if none.
    static Engine::Button* ButtonCalling(const Engine::Component& p_receiver,
                                         std::string_view p_method);

private:
    /// When the thing to tap came up; below 0 while there is none.
    double _upSince = -1;
    Engine::Ref<Engine::GameObject> _waitingFor;
};

}  // namespace Tarvo
