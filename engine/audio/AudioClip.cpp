#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/PcmSound.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<AudioDevice> device)
    : Asset(std::move(name)), m_device(std::move(device)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const PcmSound& sound) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), AudioEngine::SharedDevice()));
    alGetError();
    alGenBuffers(1, &clip->m_buffer);
    const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(clip->m_buffer, format, sound.samples.data(),
                 ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR)
        throw AudioFileError("OpenAL refuses the sound (" + std::to_string(sound.channels) +
                             " channels at " + std::to_string(sound.sampleRate) + " Hz)");
    clip->m_frequency = sound.sampleRate;
    clip->m_channels = sound.channels;
    clip->m_frames = sound.Frames();
    return clip;
}

AudioClip::~AudioClip() {
    if (!m_buffer) return;
    m_device->MakeCurrent();
    alDeleteBuffers(1, &m_buffer);
}

}  // namespace Engine
