// Sound files as the game reads them: the cheap check at load, then the decoder at the first
// play. The only error allowed out of either is the decoder's own; a shape the check passes and
// a sound the decoder returns must be ones a source can play, and of the same shape.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioFileError.h"

namespace {

bool Playable(int sampleRate, int channels, size_t frames) {
    return sampleRate > 0 && (channels == 1 || channels == 2) &&
           frames <= Engine::AudioDecoder::kMaxFrames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::optional<Engine::AudioDecoder::Shape> checked;
    try {
        checked = Engine::AudioDecoder::Check(bytes);
        if (!Playable(checked->sampleRate, checked->channels, checked->frames)) std::abort();
    } catch (const Engine::AudioFileError&) {
    }
    try {
        const Engine::PcmSound sound = Engine::AudioDecoder::Decode(bytes);
        if (!Playable(sound.sampleRate, sound.channels, sound.Frames()) ||
            sound.samples.size() % size_t(sound.channels) != 0)
            std::abort();
        if (checked &&
            (checked->sampleRate != sound.sampleRate || checked->channels != sound.channels))
            std::abort();
    } catch (const Engine::AudioFileError&) {
    }
    return 0;
}
