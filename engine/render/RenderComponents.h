#pragma once

namespace Engine {

class ComponentRegistry;

/// The render components (animation, cameras, particles, sprites), so scene and prefab files can
/// use them.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
