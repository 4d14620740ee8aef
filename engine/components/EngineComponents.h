#pragma once

namespace Engine {

class ComponentRegistry;

/// Every engine area's components (`RegisterAudioComponents`, `RegisterRenderComponents`,
/// `RegisterUiComponents`, `RegisterPhysicsComponents`), so scene and prefab files can use them.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
