/*
 * Each frame runs from reading the level, through the touch that starts play, to one bounded turn
 * sent by finger or keys. The derived bot supplies only the target angle.
 */
#include "game/bots/RingBot.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"

namespace Tarvo {

void RingBot::BeginAttempt() {
    _finger.Reset();
    if (_keys) _keys->Reset();
    Restart();
}

void RingBot::Act() {
    if (!_view.Refresh()) return;
    if (_view.NewLevel()) BeginAttempt();
    if (GameController::IsGameOver()) {
        _finger.Lift();
        if (_keys) _keys->Lift();
        return;
    }
    if (_keys ? _keys->Touch() : _finger.Touch()) return;
    PlayerController* player = _view.Player();
    if (!player) return;
    const float frame = FrameSeconds();
    const float most = _maxDegreesPerSecond * frame;
    const float angle = player->m_angle;
    // The remainder takes the short way round: from 350 to an aim of 10 it gives 20, not -340. The
    // clamp then holds that to the frame's limit.
    const float turn = std::clamp(std::remainder(Aim(angle, frame, most) - angle, 360.0f), -most, most);
    _asked = angle + (_keys ? _keys->Turn(turn, frame) : _finger.Turn(*player, turn));
}

}  // namespace Tarvo
