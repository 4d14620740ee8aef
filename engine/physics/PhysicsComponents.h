#pragma once

namespace Engine {

class ComponentRegistry;

/// The 2D trigger colliders, so scene and prefab files can use them.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Engine
