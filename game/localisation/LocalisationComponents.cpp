/*
 * Hands the localisation types to two registries: the component to the one passed in, the data
 * asset through a static call.
 */
#include "game/localisation/LocalisationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssets.h"
#include "game/localisation/LanguageSettings.h"
#include "game/localisation/Localize.h"

namespace Tarvo {

void RegisterLocalisationComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<Localize>();
    Engine::DataAssets::Register<LanguageSettings>();
}

}  // namespace Tarvo
