/*
 * Starts play with a single tap: one call of `Act` presses at the screen's centre, the next lifts,
 * and later calls do nothing until `BeginAttempt` sets `_step` back.
 */
#include "game/bots/IdleBot.h"

#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "game/gameplay/GameController.h"

namespace Tarvo {

namespace {
constexpr int kFinger = 1;
}

void IdleBot::Act() {
    const Engine::Vector2 centre{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f};
    switch (_step) {
    case Step::Touch:
        // Wait for the level's menu: the controller wakes with the scene.
        if (!GameController::Instance()) return;
        // Lifted only on the next call, so a frame can run with the finger down.
        Engine::PointerInput::Down(kFinger, centre);
        _step = Step::Release;
        break;
    case Step::Release:
        Engine::PointerInput::Up(kFinger, centre);
        _step = Step::Done;
        break;
    case Step::Done:
        break;
    }
}

}  // namespace Tarvo
