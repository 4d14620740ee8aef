/*
 * Turns a display colour into what a viewer with a given vision sees, and measures how far apart
 * two such colours are. Channels are decoded to linear RGB before `Simulate` applies a dichromacy
 * matrix, because the matrices and luminance weights hold for linear light only. From there
 * `Perceived` goes on to CIELAB, the input of `DeltaE2000`, while `RelativeLuminance` stops at the
 * luminance that `ContrastRatio` takes. Nothing here keeps state between calls.
 */
#include "tools/palettecheck/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PaletteCheck {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// Machado et al. 2009, severity 1.0; they act on linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

double Linear(float encoded) {
    const double c = std::clamp(double(encoded), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Rgb LinearRgb(Engine::Color display) {
    return {Linear(display.r), Linear(display.g), Linear(display.b)};
}

Rgb Apply(const Matrix& m, const Rgb& c) {
    // Each matrix row sums to 1 within rounding, so greys stay grey. Saturated colours can leave
    // the gamut and are clamped: linear red under tritanopia gives 1.255528 in the first channel,
    // cut to 1.
    Rgb out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

Rgb Simulate(const Rgb& c, Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return Apply(kProtanopia, c);
        case Vision::Deuteranopia:
            return Apply(kDeuteranopia, c);
        case Vision::Tritanopia:
            return Apply(kTritanopia, c);
        case Vision::Normal:
            break;
    }
    return c;
}

double Luminance(const Rgb& c) {
    return 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
}

double LabCurve(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
    // Both branches give 6/29 at `kEpsilon`, so the curve has no jump. Zero gives 16/116, which
    // `Perceived` turns into lightness 0.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Angle of (a, b) in degrees within [0, 360); 0 for the neutral axis.
double HueOf(double a, double b) {
    // Signed zeros would otherwise let `atan2` return 180 degrees for a neutral colour.
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

std::string_view VisionName(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Normal:
            break;
    }
    return "normal";
}

double Lab::Chroma() const {
    return std::hypot(a, b);
}

double Lab::Hue() const {
    return HueOf(a, b);
}

Lab Perceived(Engine::Color display, Vision vision) {
    const Rgb c = Simulate(LinearRgb(display), vision);
    // sRGB primaries to XYZ, each over the D65 white's own component.
    const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
    const double y = Luminance(c);
    const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
    // White gives 1 in all three, hence lightness 100 with a and b at 0.
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& x, const Lab& y) {
    const double pow25To7 = 6103515625.0;  // 25^7
    const double meanChroma = (x.Chroma() + y.Chroma()) / 2;
    const double c7 = std::pow(meanChroma, 7);
    // Stretches the a axis for weak colours: g is 0.5 at zero chroma, about 0.15 at chroma 25, and
    // nears 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + pow25To7)));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const double h1 = HueOf(a1, x.b), h2 = HueOf(a2, y.b);

    const double deltaL = y.l - x.l;
    const double deltaC = c2 - c1;
    double deltaHue = 0;
    // A neutral colour has no hue, so its hue difference stays 0.
    if (c1 * c2 != 0) {
        deltaHue = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
        if (deltaHue > 180) deltaHue -= 360;
        if (deltaHue < -180) deltaHue += 360;
    }
    const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(deltaHue / 2));

    const double meanL = (x.l + y.l) / 2;
    const double meanC = (c1 + c2) / 2;
    double meanHue = h1 + h2;
    // With a neutral colour the sum is already the other colour's hue. Otherwise the mean must lie
    // on the shorter arc: 350 and 30 give (380 - 360) / 2 = 10, not 190.
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            meanHue /= 2;
        else
            meanHue = meanHue < 360 ? (meanHue + 360) / 2 : (meanHue - 360) / 2;
    }
    const double t =
        1 - 0.17 * std::cos(Radians(meanHue - 30)) + 0.24 * std::cos(Radians(2 * meanHue)) +
        0.32 * std::cos(Radians(3 * meanHue + 6)) - 0.20 * std::cos(Radians(4 * meanHue - 63));
    const double rotation = 30 * std::exp(-std::pow((meanHue - 275) / 25, 2));
    const double meanC7 = std::pow(meanC, 7);
    const double rc = 2 * std::sqrt(meanC7 / (meanC7 + pow25To7));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2 * rotation)) * rc;
    const double l = deltaL / sl, c = deltaC / sc, h = deltaH / sh;
    // Swapping the two colours flips the sign of all three differences, and the squares and the
    // product c * h cancel that, so the result is symmetric.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double RelativeLuminance(Engine::Color display, Vision vision) {
    return Luminance(Simulate(LinearRgb(display), vision));
}

double ContrastRatio(double luminance1, double luminance2) {
    const auto [dark, light] = std::minmax(luminance1, luminance2);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (light + 0.05) / (dark + 0.05);
}

}  // namespace PaletteCheck
