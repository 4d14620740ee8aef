#pragma once

namespace Engine {

class ComponentRegistry;

/// The engine's own component classes, by area, so scene and prefab files can use them.
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterPhysicsComponents(ComponentRegistry& registry);
/// All of the above.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
