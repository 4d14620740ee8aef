#include "game/bots/RingBot.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerController.h"

namespace Tarvo {

void RingBot::BeginAttempt() {
    _finger.Reset();
    Restart();
}

void RingBot::Act() {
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
    const float turn = std::clamp(std::remainder(Aim(angle, frame, most) - angle, 360.0f), -most, most);
    _asked = angle + _finger.Turn(*player, turn);
}

}  // namespace Tarvo
