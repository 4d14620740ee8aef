/*
 * Gathers the registration of the game's components and sets which physics layers meet.
 * RegisterEverything works once for the process, while ConfigurePhysics has to be called for each
 * new physics world.
 */
#include "game/scenes/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/components/EngineAssets.h"
#include "engine/components/EngineComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ads/AdsComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/data/DataComponents.h"
#include "game/effects/EffectsComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/localisation/LocalisationComponents.h"
#include "game/ui/ScreenComponents.h"

namespace Tarvo {

void RegisterGameComponents(Engine::ComponentRegistry& p_registry) {
    RegisterAudioComponents(p_registry);
    RegisterDataComponents(p_registry);
    RegisterLocalisationComponents(p_registry);
    RegisterAdsComponents(p_registry);
    RegisterScreenComponents(p_registry);
    RegisterGameplayComponents(p_registry);
    RegisterEffectsComponents(p_registry);
}

void RegisterEverything() {
    // A local static is initialised on the first call only, so the lambda runs once however many
    // sessions are made; the value itself carries nothing.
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
    // Only the pair of the lines' layer with itself is turned off; other pairs stay as the world
    // has them.
    p_world.SetLayerCollision(kLinesLayer, kLinesLayer, false);
}

}  // namespace Tarvo
