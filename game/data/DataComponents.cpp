/*
 * Registers the two component classes of the data subsystem with the registry the caller passes
 * in.
 */
#include "game/data/DataComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"

namespace Tarvo {

void RegisterDataComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<Game>();
    p_registry.Register<CryptoSystem>();
}

}  // namespace Tarvo
