#pragma once

#include <string>
#include <vector>

namespace SfxGen {

/// Encodes interleaved stereo floats as Ogg Vorbis at a quality of -0.1..1 (libvorbisenc's
/// variable-rate scale); throws `std::runtime_error` when the file cannot be written.
void WriteOgg(const std::string& path, const std::vector<float>& interleaved, int sampleRate,
              float quality);

}  // namespace SfxGen
