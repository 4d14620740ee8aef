/*
 * Registers the audio listener and the audio source, so that scene and prefab files can use them.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioListener>();
    registry.Register<AudioSource>();
}

}  // namespace Engine
