#pragma once

#include <nlohmann/json.hpp>

#include "SoundBuffer.h"

namespace SfxGen {

/// A looping music track from its recipe: a chord progression played by a pad, a bass line, an
/// arpeggio, drums and a lead melody composed from a seeded motif over the chords, arranged in
/// sections that bring parts in and out. Rendered around the loop, so the tails of its end ring
/// on into its start and the loop point is seamless; then set to the common loudness.
///
///     {"name": "Track1", "bpm": 120, "root": 45, "scale": "minor", "seed": 3,
///      "chords": ["0m", "8M", "3M", "10M"], "sections": [{"bars": 8, "parts": ["pad"]}],
///      "drums": {"kick": "x...x...x...x...", ...}, "bass": "x..x..x.x..x..x.", ...}
class MusicTrack {
public:
    static constexpr double kRate = 44100;
    /// RMS level every track is set to, dBFS.
    static constexpr double kLoudnessDb = -21;
    /// Throws `std::runtime_error` or a JSON error for a recipe it cannot make.
    static SoundBuffer Render(const nlohmann::json& recipe);
};

}  // namespace SfxGen
