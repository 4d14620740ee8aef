#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"

namespace Tarvo {

/// Colour over lifetime of the palette-coloured particles: white at birth, `p_color` by half
/// their life, then fading out to transparent at the end.
inline Engine::Gradient PaletteGradient(Engine::Color p_color) {
    return Engine::Gradient({{Engine::Color::White(), 0}, {p_color, 0.5f}}, {{1, 0.5f}, {0, 1}});
}

}  // namespace Tarvo
