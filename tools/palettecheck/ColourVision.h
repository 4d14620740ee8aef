#pragma once

#include <array>
#include <string_view>

#include "engine/core/Color.h"

namespace PaletteCheck {

/// How a colour is seen: with full colour vision, or with one of the three kinds of
/// dichromacy (one cone type missing), as simulated by Machado, Oliveira and Fernandes (2009)
/// at full severity.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protanopia,
                                                   Vision::Deuteranopia, Vision::Tritanopia};

std::string_view VisionName(Vision vision);

/// CIELAB under the D65 white: lightness 0..100, a (green−red) and b (blue−yellow).
struct Lab {
    double l = 0, a = 0, b = 0;

    double Chroma() const;
    /// Hue angle in degrees, [0, 360): red near 30, yellow near 90, green near 140, blue
    /// near 280.
    double Hue() const;
};

/// The colour as the display shows it (its channels are the sRGB-encoded values the game
/// writes to the screen), seen with `vision`, in CIELAB.
Lab Perceived(Engine::Color display, Vision vision);

/// CIEDE2000 colour difference: about 1 is just noticeable, above 20 is plainly another
/// colour.
double DeltaE2000(const Lab& x, const Lab& y);

/// Relative luminance (0 black to 1 white) of the colour as the display shows it, seen with
/// `vision`.
double RelativeLuminance(Engine::Color display, Vision vision);

/// Contrast ratio of two relative luminances, 1 to 21, whichever is the lighter.
double ContrastRatio(double luminance1, double luminance2);

}  // namespace PaletteCheck
