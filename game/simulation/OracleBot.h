#pragma once

#include <optional>

#include "game/simulation/Bot.h"
#include "game/simulation/LevelView.h"
#include "game/simulation/OraclePlan.h"
#include "game/simulation/RingFinger.h"

namespace Tarvo {

/// Plays with perfect sight and no reaction time: it knows every line in flight and its whole
/// path, and plans the ring's angle frame by frame through all of them (`OraclePlan`), turning
/// no faster than a finger can. It plans again whenever a line comes or goes. A level it loses
/// could not be won by a player with that finger, whatever they did; only the waves not yet
/// launched are unknown to it.
class OracleBot : public Bot {
public:
    explicit OracleBot(float p_maxDegreesPerSecond) : _maxDegreesPerSecond(p_maxDegreesPerSecond) {}

    void BeginAttempt() override;
    void Act() override;

private:
    float _maxDegreesPerSecond;
    LevelView _view;
    RingFinger _finger;
    std::optional<OraclePlan> _plan;
    int _frame = 0;    // frames since the plan was made
    float _asked = 0;  // the angle asked for the last frame
};

}  // namespace Tarvo
