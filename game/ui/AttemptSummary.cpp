/*
 * Records each finished attempt when the level's end is announced, then fills the loss lines from
 * the record that comes back. Recording does not depend on the labels: any of them may be unset,
 * and the attempt still counts. Without a user nothing is recorded or repainted.
 */
#include "game/ui/AttemptSummary.h"

#include "game/data/Game.h"
#include "game/data/LevelRecords.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LevelNumberText.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void AttemptSummary::Awake() {
    NotificationSystem::Subscribe(this);
}

void AttemptSummary::HandleEvent(const EndLevelEvent&) {
    const UserData* user = Game::User();
    if (!user) return;
    // Announced before the end-of-level update raises the level: the one just played.
    const bool won = GameController::Success();
    // A win is recorded as 100 whatever the controller's percentage says; a loss at 63 is recorded
    // as 63.
    const LevelRecords::Attempt attempt =
        LevelRecords::Record(user->m_level, won ? 100 : GameController::Percent());
    if (Engine::Text* best = m_best.Get()) {
        best->m_text = LevelNumberText("end.best", attempt.best);
        best->gameObject().SetActive(!won);
    }
    if (Engine::Text* attempts = m_attempts.Get()) {
        attempts->m_text = LevelNumberText("end.attempts", attempt.attempts);
        attempts->gameObject().SetActive(!won);
    }
    if (Engine::GameObject* newBest = m_newBest.Get()) newBest->SetActive(!won && attempt.newBest);
}

}  // namespace Tarvo
