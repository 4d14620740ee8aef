/*
 * Turns degrees into drags of one pointer, stepping through Off, Touched and Holding. Two calls of
 * `Touch` in successive frames lead to Holding, the only state in which `Turn` drags; `Lift` goes
 * back to Off. `_at` must stay the last place sent while holding, since the next drag and the lift
 * both start from it.
 */
#include "game/bots/RingFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "game/gameplay/PlayerController.h"

namespace Tarvo {
namespace {

// The finger keeps this share of the screen's width from either edge.
constexpr float kEdge = 0.08f;

Engine::Vector2 Centre() {
    return {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f};
}

}  // namespace

Engine::Vector2 RingFinger::Press() const {
    return {Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.25f};
}

bool RingFinger::Touch() {
    switch (_state) {
        case State::Off:
            Engine::PointerInput::Down(kFinger, Centre());
            _state = State::Touched;
            return true;
        case State::Touched:
            // The drags start from a press of their own, once the level's input has started.
            Engine::PointerInput::Up(kFinger, Centre());
            _at = Press();
            Engine::PointerInput::Down(kFinger, _at);
            _state = State::Holding;
            return false;
        case State::Holding:
            return false;
    }
    return false;
}

float RingFinger::Turn(const PlayerController& p_player, float p_degrees) {
    // Zero sensitivity would divide by zero below.
    if (_state != State::Holding || p_degrees == 0 || p_player.m_coefSensitivity == 0) return 0;
    const float unitsPerPixel = p_player.UnscaleEventDelta({1, 1}).x;
    // Written as a negation so that NaN is turned away too.
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel)) return 0;
    const float width = static_cast<float>(Engine::Screen::Width());
    // No drag longer than the room between the edges.
    const float room = width * (1 - 2 * kEdge);
    // With a sensitivity of 0.5 and 2 units a pixel, 3 degrees become 3 / 0.5 / 2 = 3 pixels. The
    // return value reverses this from the clamped pixels, so it tells a shortened drag truthfully.
    const float pixels =
        std::clamp(p_degrees / p_player.m_coefSensitivity / unitsPerPixel, -room, room);
    const float x = _at.x + pixels;
    if (x < width * kEdge || x > width * (1 - kEdge)) {
        Engine::PointerInput::Up(kFinger, _at);
        // On a screen 1000 wide the finger stays between 80 and 920: at 900, a drag of 50 would
        // end at 950, so it presses again at 80, with the whole room ahead of it.
        _at.x = pixels > 0 ? width * kEdge : width * (1 - kEdge);
        Engine::PointerInput::Down(kFinger, _at);
        return 0;
    }
    _at.x = x;
    Engine::PointerInput::Move(kFinger, _at);
    return pixels * unitsPerPixel * p_player.m_coefSensitivity;
}

void RingFinger::Lift() {
    if (_state == State::Off) return;
    // The starting touch went down at the centre, and `_at` is set only when the drags begin.
    Engine::PointerInput::Up(kFinger, _state == State::Touched ? Centre() : _at);
    _state = State::Off;
}

}  // namespace Tarvo
