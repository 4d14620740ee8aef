#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Makes the advertising components placeable in scene files.
void RegisterAdsComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
