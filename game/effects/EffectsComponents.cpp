#include "game/effects/EffectsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Shader.h"  // its shader field is read by resource name
#include "game/effects/DistortionImageEffect.h"

namespace Tarvo {

void RegisterEffectsComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<DistortionImageEffect>();
}

}  // namespace Tarvo
