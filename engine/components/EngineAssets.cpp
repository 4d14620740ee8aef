/*
 * Runs the audio, render and UI asset registrations, so that start-up needs one call.
 */
#include "engine/components/EngineAssets.h"

#include "engine/audio/AudioAssets.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiAssets.h"

namespace Engine {

void RegisterEngineAssets() {
    RegisterAudioAssets();
    RegisterRenderAssets();
    RegisterUiAssets();
}

}  // namespace Engine
