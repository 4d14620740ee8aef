#pragma once

namespace Engine {

class ComponentRegistry;

/// The UI components (canvases, rect transforms, widgets, texts, the event system), so scene and
/// prefab files can use them.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace Engine
