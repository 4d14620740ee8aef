/*
 * Registers the loader that turns sound files into `AudioClip`s, passing on a decoder's refusal as
 * an `AssetError` that carries the file's label.
 */
#include "engine/audio/AudioAssets.h"

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileError.h"

namespace Engine {
namespace {

std::shared_ptr<AudioClip> LoadClip(const AssetFile& file) {
    try {
        return AudioClip::Load(file.AssetName(), file.Label(), file.ReadText());
    } catch (const AudioFileError& error) {
        throw AssetError(file.Label(), error.what());
    }
}

}  // namespace

void RegisterAudioAssets() {
    // Where both files exist, the `.ogg` is taken, since extensions are tried in this order.
    Resources::RegisterLoader<AudioClip>({"ogg", "wav"}, LoadClip);
}

}  // namespace Engine
