#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/data/Level.h"
#include "tools/palettecheck/ColourVision.h"

namespace PaletteCheck {

/// What every palette must keep, in each of the four visions.
struct PaletteLimits {
    /// CIEDE2000 between the two balls' colours.
    double ballDistance = 30;
    /// CIEDE2000 between the hole colour and each ball's colour.
    double holeDistance = 20;
    /// Contrast ratio of each of the three colours against the background.
    double backgroundContrast = 4.5;
    /// Contrast ratio of the next level's number against its marker in each ball's colour.
    double markerContrast = 4.5;
    /// Two ball colours of at least this chroma, one red and the other green, are refused
    /// whatever the simulated distances say.
    double redGreenChroma = 25;
};

/// The figures of one palette in one vision.
struct VisionFigures {
    Vision vision = Vision::Normal;
    double balls = 0;     // ΔE00 ball 1 – ball 2
    double hole1 = 0;     // ΔE00 ball 1 – hole
    double hole2 = 0;     // ΔE00 ball 2 – hole
    double contrast = 0;  // the lowest of the three colours' contrast ratios to the background
    double marker = 0;    // the lower of the ball colours' contrast ratios to the marker's number
};

/// The figures of one palette, and what it breaks.
struct PaletteFigures {
    std::vector<VisionFigures> visions;  // in the order of `kVisions`
    bool redGreen = false;
    std::vector<std::string> problems;
};

/// Measures `palette` seen over `background`, with the next level's number in `markerInk` on
/// a marker of either ball's colour, and lists each limit it breaks.
PaletteFigures Measure(const Tarvo::Level& palette, Engine::Color background,
                       Engine::Color markerInk, const PaletteLimits& limits = {});

/// Whether the hue angle (CIELAB, degrees) reads as red, or as green.
bool IsRedHue(double hue);
bool IsGreenHue(double hue);

/// One line per palette and vision with the figures, then one line per problem; empty
/// problems mean every palette passes.
struct PaletteReport {
    std::string table;
    std::vector<std::string> problems;
};
PaletteReport Report(const std::vector<Tarvo::Level>& palettes, Engine::Color background,
                     Engine::Color markerInk, const PaletteLimits& limits = {});

}  // namespace PaletteCheck
