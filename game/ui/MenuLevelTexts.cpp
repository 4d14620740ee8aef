/*
 * Fills the menu's two progress lines from the profile each time the component is enabled; a
 * language change runs the same code again through the event handler.
 */
#include "game/ui/MenuLevelTexts.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/TextWidgets.h"
#include "game/localisation/LevelNumberText.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void MenuLevelTexts::Awake() {
    NotificationSystem::Subscribe(this);
}

void MenuLevelTexts::OnEnable() {
    const UserData* user = Game::User();
    if (!user) return;
    const int64_t level = user->m_level;
    SetText(m_current, LevelNumberText("menu.level", level));
    const int64_t bestWon = level - 1;
    SetText(m_best, LevelNumberText("menu.best", bestWon));
    // At level 8 the best is 7; at level 1 it is 0 and the line is hidden.
    if (Engine::Text* best = m_best.Get()) best->gameObject().SetActive(bestWon > 0);
}

}  // namespace Tarvo
