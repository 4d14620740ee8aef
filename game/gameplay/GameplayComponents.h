#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Makes the play area's components placeable in scene and prefab files: the controllers, the
/// ball and its lines, the camera and the background.
void RegisterGameplayComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
