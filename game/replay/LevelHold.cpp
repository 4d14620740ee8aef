/*
 * Copies the profile's difficulty at construction, then writes it and the fixed level back into
 * the profile when applied.
 */
#include "game/replay/LevelHold.h"

#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace Tarvo {

LevelHold::LevelHold(int p_level)
    : _level(p_level), _difficulty(Game::User() ? Game::User()->m_coefDifficulty : 1) {}

void LevelHold::Apply() const {
    UserData* user = Game::User();
    if (_level == 0 || !user) return;
    user->m_level = _level;
    user->m_coefDifficulty = _difficulty;
}

}  // namespace Tarvo
