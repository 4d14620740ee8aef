#pragma once

#include "game/bots/Bot.h"

namespace Tarvo {

/// Touches the middle of the screen once to start play, and never again.
class IdleBot : public Bot {
public:
    void BeginAttempt() override { _step = Step::Touch; }
    void Act() override;

private:
    enum class Step { Touch, Release, Done };
    Step _step = Step::Touch;
};

}  // namespace Tarvo
