#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Makes every component the game's scene and prefab files place loadable by its class name,
/// and the game's data assets loadable through the engine's resources.
void RegisterGameComponents(Engine::ComponentRegistry& p_registry);

/// The engine's and the game's components and asset types, once per process.
void RegisterEverything();

}  // namespace Tarvo
