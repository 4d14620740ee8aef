/*
 * Forwards scene registration, loading and persistence to the current Runtime. It keeps no state
 * of its own, so a call acts on whichever Runtime is current at that moment.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace Engine {

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    Runtime::Current().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return Runtime::Current().HasScene(name); }

void SceneManager::LoadScene(std::string_view name) { Runtime::Current().RequestSceneLoad(name); }

Scene& SceneManager::ActiveScene() { return Runtime::Current().ActiveScene(); }

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().MakePersistent(object);
}

}  // namespace Engine
