// Sound files as the game reads them: WAV or Ogg Vorbis bytes through the decoder. The only
// error allowed out is the decoder's own, and a sound it returns must be one a source can play.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Engine::PcmSound sound = Engine::AudioDecoder::Decode(std::span(data, size));
        const bool playable = sound.sampleRate > 0 && (sound.channels == 1 || sound.channels == 2) &&
                              sound.samples.size() % size_t(sound.channels) == 0 &&
                              sound.Frames() <= Engine::AudioDecoder::kMaxFrames;
        if (!playable) std::abort();
    } catch (const Engine::AudioFileError&) {
    }
    return 0;
}
