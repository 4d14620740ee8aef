#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// Registers the components of the screens and the UI flow.
void RegisterScreenComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
