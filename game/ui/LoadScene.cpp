#include "game/ui/LoadScene.h"

#include "engine/core/SceneManager.h"
#include "game/ui/SceneSystem.h"

namespace Tarvo {

void LoadScene::Start() {
    if (m_autoLoad > 0) Invoke(this, &LoadScene::Load, m_autoLoad, "Load");
}

void LoadScene::Load() {
    // Covered already, the transition runs at once and fades in.
    if (!m_fadeOut) SceneSystem::StartFade(FadeMode::Out, {});
    // By value: this component goes with the scene the load replaces.
    SceneSystem::StartFadeInOut(
        [sceneName = m_sceneName] { Engine::SceneManager::LoadScene(sceneName); });
}

}  // namespace Tarvo
