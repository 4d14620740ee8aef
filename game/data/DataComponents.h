#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Makes the data subsystem's components loadable from scene files by class name (the root
/// component `Game` and the save file's `CryptoSystem`) and its `GameData` and `SkinSetting`
/// assets loadable through the engine's resources.
void RegisterDataComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
