/*
 * Registers the audio types with the engine, components in the given registry and `AudioDB` with
 * the data assets. A new audio component has to be added to this list to be registered along with
 * the others.
 */
#include "game/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioClick.h"
#include "game/audio/AudioClipList.h"
#include "game/audio/AudioDB.h"
#include "game/audio/AudioEmitter.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Vibration.h"

namespace Tarvo {

void RegisterAudioComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<AudioClick>();
    p_registry.Register<AudioClipList>();
    p_registry.Register<AudioEmitter>();
    p_registry.Register<AudioSystem>();
    p_registry.Register<Vibration>();
    Engine::DataAssets::Register<AudioDB>();
}

}  // namespace Tarvo
