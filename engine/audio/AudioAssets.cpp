#include "engine/audio/AudioAssets.h"

#include <span>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioFileError.h"

namespace Engine {
namespace {

std::shared_ptr<AudioClip> LoadClip(const AssetFile& file) {
    const std::string bytes = file.ReadText();
    try {
        return AudioClip::Create(
            file.AssetName(), AudioDecoder::Decode(std::span(
                                  reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    } catch (const AudioFileError& error) {
        throw AssetError(file.Label(), error.what());
    }
}

}  // namespace

void RegisterAudioAssets() {
    Resources::RegisterLoader<AudioClip>({"ogg", "wav"}, LoadClip);
}

}  // namespace Engine
