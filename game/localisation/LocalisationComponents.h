#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Tarvo {

/// The localisation components and the `LanguageSettings` data asset.
void RegisterLocalisationComponents(Engine::ComponentRegistry& p_registry);

}  // namespace Tarvo
