/*
 * Runs the game session in an SDL window. The constructor builds only the session; Open then adds
 * the backend and loads the game. Shot dereferences that backend, so Open must have returned true
 * first.
 */
#include "GameWindowTest.h"

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"

namespace {

Tarvo::GameSession::Settings SettingsFor(const TemporaryFolder& data) {
    Tarvo::GameSession::Settings settings;
    settings.assets = TARVO_ASSETS_DIR;
    settings.dataDir = data.Path().string();
    return settings;
}

}  // namespace

GameWindowTest::GameWindowTest() : session(SettingsFor(data)), runtime(session.Runtime()) {
    Engine::Random::InitState(1);
}

bool GameWindowTest::Open(const Window& window) {
    // The final 0 keeps a value already in the environment, so a driver chosen outside wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::SdlBackend::Settings settings;
    settings.window.width = window.width;
    settings.window.height = window.height;
    settings.window.safeAreaInsets = window.insets;
    settings.fixedStep = window.step;
    try {
        backend = std::make_unique<Engine::SdlBackend>(runtime, settings);
        session.SetHost(*backend);
    } catch (const Engine::SdlError& e) {
        whyNot = std::string("No OpenGL ES 3 context on this machine: ") + e.what();
        return false;
    }
    BeforeStart();
    session.Load();
    return true;
}

void GameWindowTest::TearDown() {
    // TearDown also runs after SetUp has skipped; backend may then be null, and reset does
    // nothing.
    backend.reset();
    Engine::Resources::SetRoot({});
    Engine::Application::SetPersistentDataPath({});
}

void GameWindowTest::Frames(int count) {
    for (int i = 0; i < count; ++i) session.Step();
}
