/*
 * Steers the ring along a planned path of angles, one finger movement a frame. Act refreshes its
 * view of the level, keeps the current plan while the ring and the lines follow it, and otherwise
 * plans again from the ring's real angle. A plan that finds no way through is logged and followed
 * all the same.
 */
#include "game/simulation/OracleBot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"

namespace Tarvo {
namespace {

// Degrees by which the ring may stand off the angle asked before the plan is made again; a
// drag's rounding is far smaller.
constexpr float kOffPlan = 0.01f;

}  // namespace

void OracleBot::BeginAttempt() {
    _finger.Reset();
    _plan.reset();
    _frame = 0;
}

void OracleBot::Act() {
    if (!_view.Refresh()) return;
    if (_view.NewLevel()) BeginAttempt();
    if (GameController::IsGameOver()) {
        _finger.Lift();
        return;
    }
    if (_finger.Touch()) return;
    PlayerController* player = _view.Player();
    if (!player) return;
    const float frame = FrameSeconds();
    const float most = _maxDegreesPerSecond * frame;
    const float angle = player->m_angle;
    // The remainder compares across the wrap: 359.995 asked and 0 reached differ by 0.005, which
    // is within tolerance.
    const bool offPlan = _plan && std::abs(std::remainder(_asked - angle, 360.0f)) > kOffPlan;
    if (!_plan || offPlan || _view.Launched() > 0 || !_plan->AsExpected(_view, _frame)) {
        _plan.emplace(_view, angle, frame, most);
        _frame = 0;
        if (!_plan->Clears())
            Engine::Log::Debug(
                fmt::format("Oracle: no way through the {} lines in flight at {:.2f} s",
                            _view.Lines().size(), Engine::Time::Clock()));
    }
    // Counted up before the lookup, so a new plan is first asked for its angle at frame 1.
    ++_frame;
    const float turn =
        std::clamp(std::remainder(_plan->AngleAt(_frame) - angle, 360.0f), -most, most);
    // Keeps the turn the finger reports, which the next frame's off-plan test compares with the
    // ring.
    _asked = angle + _finger.Turn(*player, turn);
}

}  // namespace Tarvo
