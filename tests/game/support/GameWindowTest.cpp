/*
 * Runs the real game in a window for the tests built on it: Open sets the paths, creates the
 * backend and loads the start scene, Frames advances it, and TearDown drops the backend and clears
 * the paths.
 */
#include "GameWindowTest.h"

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/data/GameData.h"
#include "game/scenes/GameComponents.h"

bool GameWindowTest::Open(const Window& window) {
    // The final 0 keeps a value already set outside. SDL reads the variable when its video starts,
    // so this has to come before the backend is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Application::SetPersistentDataPath(data.Path().string());
    Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
    Tarvo::RegisterEverything();
    Engine::SdlBackend::Settings settings;
    settings.window.width = window.width;
    settings.window.height = window.height;
    settings.window.safeAreaInsets = window.insets;
    settings.fixedStep = window.step;
    try {
        backend = std::make_unique<Engine::SdlBackend>(runtime, settings);
    } catch (const Engine::SdlError& e) {
        whyNot = std::string("No OpenGL ES 3 context on this machine: ") + e.what();
        return false;
    }
    BeforeStart();
    Engine::SceneFile::RegisterScenes("Scenes");
    Engine::SceneManager::LoadScene(Tarvo::GameData::LoadForPlay()->m_startScene);
    return true;
}

void GameWindowTest::TearDown() {
    backend.reset();
    Engine::Resources::SetRoot({});
    Engine::Application::SetPersistentDataPath({});
}

void GameWindowTest::Frames(int count) {
    for (int i = 0; i < count; ++i) backend->RunFrame();
}
