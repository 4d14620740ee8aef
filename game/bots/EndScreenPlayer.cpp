/*
 * Picks the one object a player would tap once a level is over and taps it after it has stayed the
 * pick for the reading time. Act picks anew each frame, TapTarget ranks the candidates, and
 * ButtonCalling finds buttons by the method they are bound to.
 */
#include "game/bots/EndScreenPlayer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogOverlay.h"
#include "game/gameplay/GameController.h"
#include "game/bots/Bot.h"
#include "game/bots/Tap.h"
#include "game/ui/GameOverController.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/SceneSystem.h"

namespace Tarvo {

namespace {

template <class T>
T* FirstLive() {
    const std::vector<T*> found = Engine::Runtime::Current().FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// What a player would tap now, or null.
Engine::GameObject* TapTarget(const Bot& p_bot) {
    if (const Engine::DialogOverlay* dialog = FirstLive<Engine::DialogOverlay>();
        dialog && dialog->Showing())
        return dialog->YesButton();
    // A popup without a bound close button does not block: the pick falls through to the end
    // screen.
    if (const PopupRateUs* popup = FirstLive<PopupRateUs>())
        if (const Engine::Button* close = EndScreenPlayer::ButtonCalling(*popup, "Close"))
            return &close->gameObject();
    const GameOverController* screen = FirstLive<GameOverController>();
    if (!screen || !screen->m_root || !screen->m_root->ActiveInHierarchy()) return nullptr;
    // Asked only with the end screen up, as the first question about a level draws the bot's
    // choice for it.
    if (p_bot.TakesContinue())
        if (const Engine::Button* bonus = EndScreenPlayer::ButtonCalling(*screen, "GetBonus"))
            return &bonus->gameObject();
    const Engine::Button* close = EndScreenPlayer::ButtonCalling(*screen, "Close");
    return close ? &close->gameObject() : nullptr;
}

}  // namespace

Engine::Button* EndScreenPlayer::ButtonCalling(const Engine::Component& p_receiver,
                                               std::string_view p_method) {
    for (Engine::Button* button : Engine::Runtime::Current().FindObjectsOfType<Engine::Button>())
        for (const Engine::PersistentCall& call : button->m_onClick)
            if (call.method == p_method && call.Receiver() == &p_receiver) return button;
    return nullptr;
}

void EndScreenPlayer::Act(const Bot& p_bot) {
    // Nothing asks for a tap before the level is decided, nor while a fade runs.
    Engine::GameObject* target =
        GameController::IsGameOver() && !SceneSystem::Fading() ? TapTarget(p_bot) : nullptr;
    // A new pick restarts the wait: one up at 50.0 is tapped in the first frame at 51.2 or later,
    // unless another takes its place before.
    if (!target || target != _waitingFor.Get()) {
        _waitingFor = target;
        _upSince = target ? Engine::Time::Clock() : -1;
        return;
    }
    if (Engine::Time::Clock() - _upSince < kReadingSeconds) return;
    // After a failed tap the wait stands, so the next frame tries again; after a successful one
    // the same object must wait the full time anew.
    if (Tap(*target)) _waitingFor = nullptr;
}

}  // namespace Tarvo
