#pragma once

namespace Engine {
class ComponentRegistry;
class PhysicsWorld;
}

namespace Tarvo {

/// Makes every component the game's scene and prefab files place loadable by its class name,
/// and the game's data assets loadable through the engine's resources.
void RegisterGameComponents(Engine::ComponentRegistry& p_registry);

/// The engine's and the game's components and asset types, once per process.
void RegisterEverything();

/// The layer of the laser lines' colliders: they meet the balls, never one another.
constexpr int kLinesLayer = 9;

/// Which layers of the play area meet: lines are many and only ever touch balls, so the
/// trigger pass skips line against line.
void ConfigurePhysics(Engine::PhysicsWorld& p_world);

}  // namespace Tarvo
