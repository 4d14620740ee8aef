/*
 * Plays level attempts back to back on the headless backend. Run stops at the first attempt that
 * times out. PlayAttempt loads the scene afresh, then alternates the bot's input with single
 * frames until LevelEnded holds. The result is read from the game's live state after that loop, so
 * it must be logged before the next attempt reloads the scene.
 */
#include "game/simulation/LevelRunner.h"

#include <fmt/format.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/simulation/Bot.h"

namespace Tarvo {

bool LevelRunner::LevelEnded() {
    const GameController* controller = GameController::Instance();
    // A decided level is not enough: the player object must also be inactive, so the frames
    // between the two still run. With no controller or player the level counts as not ended.
    return controller && GameController::IsGameOver() && controller->m_player &&
           !controller->m_player->ActiveSelf();
}

LevelRunner::LevelRunner(Engine::HeadlessBackend& p_backend, Bot& p_bot, std::string p_sceneName)
    : _backend(p_backend), _bot(p_bot), _sceneName(std::move(p_sceneName)) {}

bool LevelRunner::Run(int p_attempts, double p_maxSeconds) {
    for (int attempt = 1; attempt <= p_attempts; ++attempt)
        if (!PlayAttempt(attempt, p_attempts, p_maxSeconds)) return false;
    Engine::Log::Info(fmt::format("Played {} attempts: {} won, {} lost", p_attempts, _wins,
                                  p_attempts - _wins));
    return true;
}

bool LevelRunner::PlayAttempt(int p_number, int p_attempts, double p_maxSeconds) {
    Engine::SceneManager::LoadScene(_sceneName);
    _backend.RunFrames(1);  // the load completes at the end of this frame
    // Read before play because a win raises the saved level: an attempt won at level 7 is logged
    // as level 7, with the raised one as next level.
    const int level = Game::User() ? Game::User()->m_level : 0;
    const double start = Engine::Time::Clock();
    _bot.BeginAttempt();
    while (!LevelEnded()) {
        if (Engine::Time::Clock() - start > p_maxSeconds) {
            Engine::Log::Error(fmt::format("Attempt {} did not end within {:g} s of game time",
                                           p_number, p_maxSeconds));
            return false;
        }
        _bot.Act();
        _backend.RunFrames(1);
    }
    const bool won = GameController::Success();
    _wins += won ? 1 : 0;
    // LevelEnded has just found an instance, so this dereference holds.
    const GameController& controller = *GameController::Instance();
    Engine::Log::Info(fmt::format(
        "Attempt {}/{}: level {} {} at {}% after {:.1f} s of play; next level {}, difficulty {:.4f}",
        p_number, p_attempts, level, won ? "won" : "lost", GameController::Percent(),
        controller.PlayTime(), Game::User()->m_level, Game::User()->m_coefDifficulty));
    return true;
}

}  // namespace Tarvo
