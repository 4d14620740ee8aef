/*
 * Registers the types that scenes, prefabs and resources load by name, and sets which physics
 * layers meet. RegisterEverything covers a whole process: it registers the engine's types first,
 * then calls RegisterGameComponents, which runs the per-area functions before adding the gameplay
 * types itself. It has to run before the first scene loads, because a class is found through its
 * registration. ConfigurePhysics is independent of this and changes only the world it is given.
 */
#include "game/scenes/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssets.h"
#include "engine/components/EngineAssets.h"
#include "engine/components/EngineComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ads/AdsComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/data/SkinSetting.h"
#include "engine/render/Shader.h"
#include "game/effects/DistortionImageEffect.h"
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
#include "game/localisation/LocalisationComponents.h"
#include "game/ui/ScreenComponents.h"

namespace Tarvo {

void RegisterGameComponents(Engine::ComponentRegistry& p_registry) {
    RegisterAudioComponents(p_registry);
    RegisterDataComponents(p_registry);
    RegisterLocalisationComponents(p_registry);
    RegisterAdsComponents(p_registry);
    RegisterScreenComponents(p_registry);
    p_registry.Register<BackgroundFill>();
    p_registry.Register<CameraShake>();
    p_registry.Register<Collision>();
    p_registry.Register<DestroyAfterDelay>();
    p_registry.Register<Destroyable>();
    p_registry.Register<DistortionImageEffect>();
    p_registry.Register<GameController>();
    p_registry.Register<Move>();
    p_registry.Register<Obstacle>();
    p_registry.Register<PlayAreaCamera>();
    p_registry.Register<PlayerController>();
    p_registry.Register<SkinColorDisplay>();
    Engine::DataAssets::Register<GameData>();
    Engine::DataAssets::Register<SkinSetting>();
}

void RegisterEverything() {
    // The initialiser runs on the first call only, and concurrent first callers wait for it to
    // finish. If a registration throws, the static stays unset and the next call starts over.
    static const bool registered = [] {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Instance();
        Engine::RegisterEngineComponents(registry);
        Engine::RegisterEngineAssets();
        RegisterGameComponents(registry);
        return true;
    }();
    (void)registered;
}

void ConfigurePhysics(Engine::PhysicsWorld& p_world) {
    // The setting belongs to this world, so each new world needs its own call.
    p_world.SetLayerCollision(kLinesLayer, kLinesLayer, false);
}

}  // namespace Tarvo
