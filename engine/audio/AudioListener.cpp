#include "engine/audio/AudioListener.h"

#include <AL/al.h>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

void AudioListener::LateUpdate() {
    // Nothing sounds before the playback device has opened; frames do not wait for it.
    if (!AudioEngine::Settled() || AudioEngine::Silent()) return;
    AudioEngine::Device();
    const Vector3 at = transform().Position();
    // The engine looks along +z into the screen, OpenAL's listener along its -z.
    alListener3f(AL_POSITION, at.x, at.y, -at.z);
    const ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace Engine
