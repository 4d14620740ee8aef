#include "game/ui/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LoadScene.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/ui/SceneSystem.h"

namespace Tarvo {

void RegisterScreenComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<LoadScene>();
    p_registry.Register<SaveFailureNotice>();
    p_registry.Register<SceneSystem>();
}

}  // namespace Tarvo
