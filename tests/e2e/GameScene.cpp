/*
 * Splits the fixture's start in two, so that a derived fixture can prepare files or platform state
 * before calling `StartGame`, and then plays frame by frame against the game clock until the level
 * ends.
 */
#include "GameScene.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

GameScene::GameScene() : GameScene(DeferStart{}) {
    StartGame();
}

GameScene::GameScene(DeferStart) : GameSessionTest(std::pair{1080, 2340}) {}

void GameScene::Load() { Engine::SceneManager::LoadScene("Game"); }

bool GameScene::PlayUntilEnd(double seconds, const std::function<void()>& beforeFrame) {
    const double end = Engine::Time::Clock() + seconds;
    while (Engine::Time::Clock() < end) {
        if (Tarvo::GameController::IsLevelEnded()) return true;
        if (beforeFrame) beforeFrame();
        Step();
    }
    return false;
}
