#pragma once

#include <nlohmann/json.hpp>

#include "SoundBuffer.h"

namespace SfxGen {

/// A sound effect from its recipe: layers (voices, each starting "at" a time) mixed, a room,
/// then scaled to the recipe's peak and faded out at its length.
///
///     {"name": "UIOk", "length": 0.5, "peak": -4, "room": {"size": 0.4, "damping": 0.5,
///      "mix": 0.3}, "layers": [{"wave": "triangle", "note": 88, "decay": 0.1}, ...]}
class SoundEffect {
public:
    static constexpr double kRate = 44100;
    /// Throws `std::runtime_error` or a JSON error for a recipe it cannot make.
    static SoundBuffer Render(const nlohmann::json& recipe);
};

}  // namespace SfxGen
