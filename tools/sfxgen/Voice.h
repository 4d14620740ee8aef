#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "Filter.h"
#include "Oscillator.h"

namespace SfxGen {

struct SoundBuffer;

/// Hz of a MIDI note number (69 is A 440).
double MidiFrequency(double note);

/// One sounding note or layer: an oscillator (and a detuned twin), a pitch glide, vibrato, an
/// attack / exponential-decay envelope cut by a release, an optional moving filter, pan and a
/// send to the room. Times in seconds, frequencies in Hz, gains linear.
struct Voice {
    Oscillator::Wave wave = Oscillator::Wave::Sine;
    double frequency = 440;
    /// Frequency the pitch glides to, with time constant `glide`; none holds it.
    std::optional<double> endFrequency;
    double glide = 0.1;
    /// Cents between the two oscillators; 0 plays one.
    double detune = 0;
    double vibratoDepth = 0;  // cents
    double vibratoRate = 5;
    double attack = 0.005;
    /// Time constant of the level's fall after the attack; 0 holds it.
    double decay = 0;
    /// Level held under the decay, 0..1.
    double sustain = 0;
    /// How long the note is held before the release.
    double length = 0.5;
    double release = 0.05;
    double gain = 0.5;
    double pan = 0;  // -1 left .. 1 right
    double send = 0.2;
    std::optional<Filter::Type> filter;
    double cutoff = 2000;
    std::optional<double> endCutoff;
    double cutoffGlide = 0.1;
    double q = 0.707;
    uint32_t seed = 1;

    /// Reads the members a recipe gives ("wave", "freq" as a number or [start, end], or "note"
    /// as a MIDI number, ...);
    /// unknown members throw `std::runtime_error`.
    static Voice FromJson(const nlohmann::json& recipe);

    /// Adds the voice to `out` from frame `start`.
    void Render(SoundBuffer& out, double start) const;
    /// Seconds until it is silent.
    double Duration() const { return length + release * 9; }
};

}  // namespace SfxGen
