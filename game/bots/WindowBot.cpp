/*
 * Lets the bot act as the role allows, then hands the touches it queued to the window within the
 * same call.
 */
#include "game/bots/WindowBot.h"

#include "game/bots/Bot.h"
#include "game/gameplay/GameController.h"
#include "game/ui/GamePause.h"

namespace Tarvo {

void WindowBot::BeforeFrame(Role p_role) {
    // Runs under every role and through pauses, so the bot has begun the new attempt before its
    // first `Act` there.
    if (GameController* current = GameController::Instance(); current && current != _level.Get()) {
        _level = current;
        _bot.BeginAttempt();
    }
    if (GamePause::IsPaused()) {
        _finger.lift();
    } else if (p_role == Role::Everything) {
        _bot.Act();
        _endScreen.Act(_bot);
    } else if (p_role == Role::RingOnly && GameController::IsGameStarted()) {
        _bot.Act();
    } else {
        _finger.lift();
    }
    for (const Engine::PointerEvent& event : Engine::PointerInput::TakeAll()) _finger.touch(event);
}

}  // namespace Tarvo
