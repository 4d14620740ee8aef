/*
 * Builds the game session on the headless backend, and on destruction clears the asset root and
 * data path, which are static state and would outlive the fixture.
 */
#include "GameSessionTest.h"

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"

namespace {

Tarvo::GameSession::Settings SettingsFor(const TemporaryFolder& dataDir,
                                         std::optional<std::pair<int, int>> screen) {
    Tarvo::GameSession::Settings settings;
    settings.assets = TARVO_ASSETS_DIR;
    settings.dataDir = dataDir.Path().string();
    settings.screen = screen;
    return settings;
}

}  // namespace

// Members are initialised in declaration order: dataDir exists before the session that takes its
// path, and the session before the references drawn from it.
GameSessionTest::GameSessionTest(std::optional<std::pair<int, int>> screen)
    : session(SettingsFor(dataDir, screen)),
      runtime(session.Runtime()),
      physics(session.Physics()),
      backend(runtime) {
    Engine::Random::InitState(1);
    session.SetHost(backend);
}

GameSessionTest::~GameSessionTest() {
    Engine::Resources::SetRoot({});
    Engine::Application::SetPersistentDataPath({});
}

void GameSessionTest::StartGame() {
    session.Load();
    session.StepToGameScene();
}
