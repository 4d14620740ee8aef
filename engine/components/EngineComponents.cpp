/*
 * Passes the same registry to the audio, render, UI and physics registrations in turn, so that a
 * caller needs only this one header.
 */
#include "engine/components/EngineComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
}

}  // namespace Engine
