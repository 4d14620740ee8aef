/*
 * Starts each test from one repeatable state, registering its scene before loading it.
 */
#include "support/EngineTest.h"

#include "engine/core/Random.h"

EngineTest::EngineTest() {
    Engine::Random::InitState(1);
    Engine::SceneManager::RegisterScene("Test", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Test");
}
