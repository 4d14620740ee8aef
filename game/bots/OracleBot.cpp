#include "game/bots/OracleBot.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tarvo {
namespace {

// Degrees by which the ring may stand off the angle asked before the plan is made again; a
// drag's rounding is far smaller.
constexpr float kOffPlan = 0.01f;

}  // namespace

void OracleBot::Restart() {
    _plan.reset();
    _touches.Clear();
    _frame = 0;
}

float OracleBot::Aim(float p_angle, float p_frame, float p_most) {
    const bool offPlan = _plan && std::abs(std::remainder(Asked() - p_angle, 360.0f)) > kOffPlan;
    if (!_plan || offPlan || View().Launched() > 0 || !_plan->AsExpected(View(), _frame)) {
        _plan.emplace(View(), p_angle, p_frame, p_most, _touches);
        _frame = 0;
        if (!_plan->Clears())
            Engine::Log::Debug(
                fmt::format("Oracle: no way through the {} lines in flight at {:.2f} s",
                            View().Lines().size(), Engine::Time::Clock()));
    }
    ++_frame;
    return _plan->AngleAt(_frame);
}

}  // namespace Tarvo
