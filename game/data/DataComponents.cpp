/*
 * Registers components with the caller's registry and assets through the engine's DataAssets,
 * which must happen before a scene or resource that names them is loaded.
 */
#include "game/data/DataComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssets.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/SkinSetting.h"

namespace Tarvo {

void RegisterDataComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<Game>();
    p_registry.Register<CryptoSystem>();
    Engine::DataAssets::Register<GameData>();
    Engine::DataAssets::Register<SkinSetting>();
}

}  // namespace Tarvo
