/*
 * Adds eleven component types to the registry the caller passes in, one call for each type. A
 * further type needs both its include and its own call in this function.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/gameplay/BackgroundFill.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/DestroyAfterDelay.h"
#include "game/gameplay/Destroyable.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/PlayAreaCamera.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SkinColorDisplay.h"

namespace Tarvo {

void RegisterGameplayComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<BackgroundFill>();
    p_registry.Register<CameraShake>();
    p_registry.Register<Collision>();
    p_registry.Register<DestroyAfterDelay>();
    p_registry.Register<Destroyable>();
    p_registry.Register<GameController>();
    p_registry.Register<Move>();
    // Obstacle has no field visitor: its colour type comes from SetType, and an instance that has
    // not been given one reports 0.
    p_registry.Register<Obstacle>();
    p_registry.Register<PlayAreaCamera>();
    p_registry.Register<PlayerController>();
    p_registry.Register<SkinColorDisplay>();
}

}  // namespace Tarvo
