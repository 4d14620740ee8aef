/*
 * Judges palettes by simulating their colours in each vision and comparing the resulting distances
 * and contrasts with the limits. `Measure` handles one palette: it gathers figures and problem
 * texts per vision, then makes one red/green check in normal vision. `Report` runs it over the
 * list and merges the results into one table and one problem list, numbering the palettes from 1.
 */
#include "tools/palettecheck/PaletteReport.h"

#include <algorithm>

#include <fmt/format.h>

namespace PaletteCheck {

bool IsRedHue(double hue) {
    // Red straddles the 0/360 seam, so two ranges are joined: 350 and 49 are red, 50 is not.
    return hue >= 345 || hue < 50;
}

bool IsGreenHue(double hue) {
    // Hues from 50 up to 100 count as neither red nor green.
    return hue >= 100 && hue < 170;
}

PaletteFigures Measure(const Tarvo::Level& palette, Engine::Color background,
                       Engine::Color markerInk, const PaletteLimits& limits) {
    PaletteFigures figures;
    for (Vision vision : kVisions) {
        const Lab ball1 = Perceived(palette.m_color1, vision);
        const Lab ball2 = Perceived(palette.m_color2, vision);
        const Lab hole = Perceived(palette.m_colorIndestructible, vision);
        // The values follow the field order of `VisionFigures`. The fields are nearly all doubles,
        // so reordering them there would mix up the figures without a compile error.
        VisionFigures f{vision, DeltaE2000(ball1, ball2), DeltaE2000(ball1, hole),
                        DeltaE2000(ball2, hole), 0, 0};
        // The contrast that this viewer sees, so a colour that goes dark for them counts.
        const double ground = RelativeLuminance(background, vision);
        for (const Engine::Color& c :
             {palette.m_color1, palette.m_color2, palette.m_colorIndestructible}) {
            const double contrast = ContrastRatio(RelativeLuminance(c, vision), ground);
            // Zero marks "nothing measured yet"; a real contrast ratio is at least 1, so the two
            // cannot be confused.
            f.contrast = f.contrast == 0 ? contrast : std::min(f.contrast, contrast);
        }
        const double ink = RelativeLuminance(markerInk, vision);
        f.marker = std::min(ContrastRatio(RelativeLuminance(palette.m_color1, vision), ink),
                            ContrastRatio(RelativeLuminance(palette.m_color2, vision), ink));
        const std::string_view name = VisionName(vision);
        // The limits are inclusive and compared before rounding: 29.96 breaks a limit of 30
        // although the text shows 30.0.
        if (f.balls < limits.ballDistance)
            figures.problems.push_back(fmt::format("{}: the balls are {:.1f} apart (at least {})",
                                                   name, f.balls, limits.ballDistance));
        // The nearer ball decides, so one message covers both distances to the hole colour.
        if (std::min(f.hole1, f.hole2) < limits.holeDistance)
            figures.problems.push_back(
                fmt::format("{}: the hole colour is {:.1f} from a ball's (at least {})", name,
                            std::min(f.hole1, f.hole2), limits.holeDistance));
        if (f.contrast < limits.backgroundContrast)
            figures.problems.push_back(
                fmt::format("{}: a colour has a contrast of {:.2f} to the background (at least {})",
                            name, f.contrast, limits.backgroundContrast));
        if (f.marker < limits.markerContrast)
            figures.problems.push_back(fmt::format(
                "{}: the next level's number has a contrast of {:.2f} to its marker (at least {})",
                name, f.marker, limits.markerContrast));
        figures.visions.push_back(f);
    }
    const Lab ball1 = Perceived(palette.m_color1, Vision::Normal);
    const Lab ball2 = Perceived(palette.m_color2, Vision::Normal);
    // The hue of a near-grey colour says little, so the weaker of the two chromas must reach the
    // limit too.
    const bool bothStrong = std::min(ball1.Chroma(), ball2.Chroma()) >= limits.redGreenChroma;
    // Either ball may be the red one.
    figures.redGreen = bothStrong && ((IsRedHue(ball1.Hue()) && IsGreenHue(ball2.Hue())) ||
                                      (IsGreenHue(ball1.Hue()) && IsRedHue(ball2.Hue())));
    if (figures.redGreen)
        figures.problems.push_back(fmt::format(
            "the balls are a red/green pair (hues {:.0f} and {:.0f})", ball1.Hue(), ball2.Hue()));
    return figures;
}

PaletteReport Report(const std::vector<Tarvo::Level>& palettes, Engine::Color background,
                     Engine::Color markerInk, const PaletteLimits& limits) {
    PaletteReport report;
    // The column widths here match the format string of the rows below; change both together.
    report.table = "palette vision        balls  hole-1  hole-2  contrast  marker\n";
    for (size_t i = 0; i < palettes.size(); ++i) {
        const PaletteFigures figures = Measure(palettes[i], background, markerInk, limits);
        for (const VisionFigures& f : figures.visions)
            report.table += fmt::format("{:7} {:13} {:6.1f}  {:6.1f}  {:6.1f}  {:8.2f}  {:6.2f}\n",
                                        i + 1, VisionName(f.vision), f.balls, f.hole1, f.hole2,
                                        f.contrast, f.marker);
        for (const std::string& problem : figures.problems)
            report.problems.push_back(fmt::format("palette {}: {}", i + 1, problem));
    }
    return report;
}

}  // namespace PaletteCheck
