/*
 * Builds a voice from JSON and mixes it into a buffer sample by sample. Each sample goes from
 * pitch to oscillators, filter, envelope and pan, and all state is local to the call, so a voice
 * can be rendered repeatedly with the same result.
 */
#include "Voice.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "SoundBuffer.h"

namespace SfxGen {
namespace {

// A number, or the two ends of a glide.
void ReadGlide(const nlohmann::json& value, double& start, std::optional<double>& end) {
    // A plain number leaves `end` untouched, which means no glide.
    if (value.is_array()) {
        start = value.at(0).get<double>();
        end = value.at(1).get<double>();
    } else {
        start = value.get<double>();
    }
}

}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz.
double MidiFrequency(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

Voice Voice::FromJson(const nlohmann::json& recipe) {
    // "at" is accepted here but not read; the caller takes it as the start time.
    static const std::set<std::string> known = {
        "wave",   "freq",    "glide",       "detune",  "vibrato", "vibratoRate", "attack",
        "decay",  "sustain", "length",      "release", "gain",    "pan",         "send",
        "filter", "cutoff",  "cutoffGlide", "q",       "seed",    "at",          "note"};
    for (const auto& [key, value] : recipe.items())
        if (!known.contains(key)) throw std::runtime_error("unknown voice member \"" + key + "\"");
    Voice v;
    if (recipe.contains("wave")) v.wave = Oscillator::WaveNamed(recipe["wave"].get<std::string>());
    if (recipe.contains("freq")) ReadGlide(recipe["freq"], v.frequency, v.endFrequency);
    // Comes after "freq", so a note replaces the start pitch while the end of a given glide stays.
    if (recipe.contains("note")) v.frequency = MidiFrequency(recipe["note"].get<double>());
    if (recipe.contains("filter"))
        v.filter = Filter::TypeNamed(recipe["filter"].get<std::string>());
    if (recipe.contains("cutoff")) ReadGlide(recipe["cutoff"], v.cutoff, v.endCutoff);
    // Members left out keep the defaults of the struct.
    v.glide = recipe.value("glide", v.glide);
    v.detune = recipe.value("detune", v.detune);
    v.vibratoDepth = recipe.value("vibrato", v.vibratoDepth);
    v.vibratoRate = recipe.value("vibratoRate", v.vibratoRate);
    v.attack = recipe.value("attack", v.attack);
    v.decay = recipe.value("decay", v.decay);
    v.sustain = recipe.value("sustain", v.sustain);
    v.length = recipe.value("length", v.length);
    v.release = recipe.value("release", v.release);
    v.gain = recipe.value("gain", v.gain);
    v.pan = recipe.value("pan", v.pan);
    v.send = recipe.value("send", v.send);
    v.cutoffGlide = recipe.value("cutoffGlide", v.cutoffGlide);
    v.q = recipe.value("q", v.q);
    v.seed = recipe.value("seed", v.seed);
    return v;
}

// `start` is in seconds. The voice adds to what is there and stops at the buffer's end.
void Voice::Render(SoundBuffer& out, double start) const {
    const double rate = out.rate;
    // The twin gets its own seed and a shifted phase, so the two do not begin as copies of each
    // other.
    Oscillator a(wave, rate, seed), b(wave, rate, seed * 7919 + 1);
    b.SetPhase(0.37);
    Filter filterState(filter.value_or(Filter::Type::LowPass), rate);
    const size_t first = size_t(std::llround(start * rate));
    // Nine release time constants bring the level to about 0.0001, so the cut is not heard.
    const size_t frames = size_t(Duration() * rate);
    // Equal-power pan: the centre gives both sides 0.707, and the squares sum to 1 at every
    // position.
    const double panL = std::cos((pan + 1) * M_PI / 4), panR = std::sin((pan + 1) * M_PI / 4);
    const double twin = std::pow(2.0, detune / 1200);
    for (size_t i = 0; i < frames && first + i < out.Frames(); ++i) {
        const double t = double(i) / rate;
        double f = frequency;
        // Gliding from 880 to 440 Hz with `glide` 0.1, the pitch is about 602 Hz after 0.1 s.
        if (endFrequency) f = *endFrequency + (frequency - *endFrequency) * std::exp(-t / glide);
        // Vibrato grows in over the first 0.15 s; the depth is in cents, 1200 to the octave.
        if (vibratoDepth > 0)
            f *= std::pow(2.0, vibratoDepth / 1200 * std::sin(2 * M_PI * vibratoRate * t) *
                                   std::min(1.0, t / 0.15));
        double s = a.Next(f);
        if (detune != 0) s = 0.5 * (s + b.Next(f * twin));
        if (filter) {
            double c = cutoff;
            if (endCutoff) c = *endCutoff + (cutoff - *endCutoff) * std::exp(-t / cutoffGlide);
            s = filterState.Process(s, c, q);
        }
        // An attack of 0 skips the division, as `t` is never below it.
        double level = t < attack ? t / attack : 1.0;
        if (decay > 0 && t >= attack)
            level = sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        // Multiplies the level reached so far, so the release starts without a jump.
        if (t > length) level *= std::exp(-(t - length) / release);
        s *= level * gain;
        out.left[first + i] += s * panL;
        out.right[first + i] += s * panR;
        // Taken before panning, so the room hears the voice equally wherever it sits.
        out.send[first + i] += s * send;
    }
}

}  // namespace SfxGen
