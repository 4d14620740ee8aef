#include "game/bots/RingKeys.h"

#include <cmath>

#include "game/gameplay/PlayerController.h"

namespace Tarvo {

void RingKeys::Hold(int p_way) {
    if (p_way == _held) return;
    if (_held != kNone) _sink(_held > 0 ? Engine::KeyCode::Left : Engine::KeyCode::Right, false);
    _held = p_way;
    if (_held != kNone) _sink(_held > 0 ? Engine::KeyCode::Left : Engine::KeyCode::Right, true);
}

bool RingKeys::Touch() {
    if (_started) return false;
    // A fresh press: a key still held from the last level starts nothing.
    Lift();
    Hold(1);
    _started = true;
    return true;
}

float RingKeys::Turn(float p_degrees, float p_frame) {
    const float step = PlayerController::kKeyDegreesPerSecond * p_frame;
    // Held only where a whole frame's turn comes nearer than none does.
    const int way = std::abs(p_degrees) * 2 > step ? (p_degrees > 0 ? 1 : -1) : kNone;
    Hold(way);
    return float(way) * step;
}

}  // namespace Tarvo
