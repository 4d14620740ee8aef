#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// The sound and vibration components and the `AudioDB` catalogue asset.
void RegisterAudioComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
