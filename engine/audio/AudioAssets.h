#pragma once

namespace Engine {

/// Teaches `Resources` the sound files: `.ogg` (Vorbis) and `.wav` load as `AudioClip`.
void RegisterAudioAssets();

}  // namespace Engine
