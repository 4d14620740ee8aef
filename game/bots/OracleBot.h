#pragma once

#include <optional>

#include "game/bots/OraclePlan.h"
#include "game/bots/RingBot.h"

namespace Tarvo {

/// Plays with perfect sight and no reaction time: it knows every line in flight and its whole
/// path, and plans the ring's angle frame by frame through all of them (`OraclePlan`), turning
/// no faster than a finger can. It plans again whenever a line comes or goes. A level it loses
/// could not be won by a player with that finger, whatever they did; only the waves not yet
/// launched are unknown to it.
class OracleBot : public RingBot {
public:
    explicit OracleBot(float p_maxDegreesPerSecond) : RingBot(p_maxDegreesPerSecond) {}

private:
    void Restart() override;
    float Aim(float p_angle, float p_frame, float p_most) override;

    std::optional<OraclePlan> _plan;
    TouchBins _touches;  // what the attempt's plans found
    int _frame = 0;  // frames since the plan was made
};

}  // namespace Tarvo
