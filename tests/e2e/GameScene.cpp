#include "GameScene.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/data/GameData.h"
#include "game/scenes/GameComponents.h"

GameScene::GameScene() : GameScene(DeferStart{}) {
    StartGame();
}

GameScene::GameScene(DeferStart) {
    Engine::Application::SetPersistentDataPath(dataDir.Path().string());
    Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
    Engine::Screen::SetSize(1080, 2340);
    Tarvo::RegisterEverything();
    Tarvo::ConfigurePhysics(physics);
    Engine::SceneFile::RegisterScenes("Scenes");
}

void GameScene::StartGame() {
    Engine::SceneManager::LoadScene(Tarvo::GameData::LoadForPlay()->m_startScene);
    for (int frame = 0; frame < 600 && !Tarvo::GameController::Instance(); ++frame) Step();
}

GameScene::~GameScene() {
    Engine::Resources::SetRoot({});
    Engine::Application::SetPersistentDataPath({});
}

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
