/*
 * Hands the component types of the screens and UI flow to the registry, one call per type.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/AttemptSummary.h"
#include "game/ui/BackKeyButton.h"
#include "game/ui/Collection.h"
#include "game/ui/GameOverController.h"
#include "game/ui/GamePause.h"
#include "game/ui/PauseButton.h"
#include "game/ui/LoadScene.h"
#include "game/ui/MenuLevelTexts.h"
#include "game/ui/Mute.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupView.h"
#include "game/ui/RaycastClaim.h"
#include "game/ui/SafeArea.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/ui/SceneSystem.h"
#include "game/ui/SkinDisplay.h"
#include "game/ui/VideoUnlock.h"

namespace Tarvo {

// The type is passed as the template argument alone, so its full class must be visible here: a new
// component needs both its include and its line.
void RegisterScreenComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<AttemptSummary>();
    p_registry.Register<BackKeyButton>();
    p_registry.Register<Collection>();
    p_registry.Register<GameOverController>();
    p_registry.Register<GamePause>();
    p_registry.Register<PauseButton>();
    p_registry.Register<LoadScene>();
    p_registry.Register<MenuLevelTexts>();
    p_registry.Register<Mute>();
    p_registry.Register<PopupRateUs>();
    p_registry.Register<PopupView>();
    // This one derives from Graphic instead of directly from Component, and registers the same
    // way.
    p_registry.Register<RaycastClaim>();
    p_registry.Register<SafeArea>();
    p_registry.Register<SaveFailureNotice>();
    // SceneSystem.h only forward-declares CanvasGroup and GameObject; the includes above complete
    // the types that its fields refer to.
    p_registry.Register<SceneSystem>();
    p_registry.Register<SkinDisplay>();
    p_registry.Register<VideoUnlock>();
}

}  // namespace Tarvo
