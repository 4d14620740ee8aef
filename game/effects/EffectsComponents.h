#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Makes the camera image effects placeable in scene files.
void RegisterEffectsComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
