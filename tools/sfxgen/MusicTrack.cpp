/*
 * Renders a whole music track from a JSON recipe into a looping sound buffer. `Render` checks the
 * recipe, turns its chords and sections into bars of sixteen steps, composes two lead motifs from
 * the seed and builds one `Voice` per part. It then walks the bars in order, and copies of those
 * voices, set to each note's pitch, length and pan, are rendered into the buffer at the note's
 * time. Reverb, the wrap at the loop point and the loudness pass come last, since they need the
 * complete mix.
 */
#include "MusicTrack.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Voice.h"

namespace SfxGen {
namespace {

constexpr int kStepsPerBar = 16;
// Extra time after the loop, so that notes and reverb still sounding at its end have frames to
// land in.
constexpr double kTailSeconds = 6;

struct Chord {
    int root = 0;            // semitones above the track's root
    std::vector<int> tones;  // semitones above the chord's root
};

Chord ParseChord(const std::string& text) {
    size_t used = 0;
    Chord chord;
    // `stoi` reads the signed number and reports where it stopped; the rest is the quality. "-4M7"
    // gives root -4 and the tones of "M7". Text without a leading number makes `stoi` throw.
    chord.root = std::stoi(text, &used);
    const std::string quality = text.substr(used);
    if (quality == "m")
        chord.tones = {0, 3, 7};
    else if (quality == "M")
        chord.tones = {0, 4, 7};
    else if (quality == "m7")
        chord.tones = {0, 3, 7, 10};
    else if (quality == "M7")
        chord.tones = {0, 4, 7, 11};
    else if (quality == "sus")
        chord.tones = {0, 5, 7};
    else
        throw std::runtime_error("unknown chord \"" + text + "\"");
    return chord;
}

// A voice's recipe defaults overridden by the track's "instruments" entry for the part.
Voice Instrument(const nlohmann::json& recipe, const char* part, nlohmann::json defaults) {
    // `update` replaces whole members and keeps the others, so an entry with only "gain" leaves
    // the rest of the defaults alone, while one with "cutoff" replaces both values of a pair.
    if (const auto found = recipe.find("instruments"); found != recipe.end())
        if (const auto own = found->find(part); own != found->end()) defaults.update(*own);
    return Voice::FromJson(defaults);
}

// One note of a melody motif: step in the 2-bar phrase, length in steps, chord-tone index.
struct MotifNote {
    // The degree can exceed the number of tones in a chord; `Render` wraps the excess into higher
    // octaves.
    int step, length, degree;
};

// A singable 2-bar motif: onsets on a seeded rhythm, pitches walking between chord tones.
std::vector<MotifNote> Compose(std::mt19937& random, double density) {
    // The notes depend on the exact sequence of random draws, so adding, removing or reordering a
    // draw changes the tune of every existing seed. The standard distributions may also differ
    // between library implementations.
    std::vector<MotifNote> motif;
    std::uniform_real_distribution<double> chance(0, 1);
    int degree = 2;
    for (int step = 0; step < 2 * kStepsPerBar;) {
        const bool strong = step % 4 == 0;
        // Steps stay even, so strong ones fall on the beat and the others halfway between. With
        // density 0.55 a strong step sounds with probability 0.8 and a weak one with 0.275. The
        // last possible onset is step 28, which leaves room for four steps.
        if (chance(random) < (strong ? density + 0.25 : density * 0.5) && step < 30) {
            const int length = std::min(strong && chance(random) < 0.4 ? 4 : 2, 32 - step);
            const int move = std::uniform_int_distribution<int>(-2, 2)(random);
            // A move of 0 becomes 1, so a pitch repeats only where the clamp holds it: degree 6
            // plus 1 stays 6.
            degree = std::clamp(degree + (move == 0 ? 1 : move), 0, 6);
            motif.push_back({step, length, degree});
            step += length;
        } else {
            step += 2;
        }
    }
    // A low density can leave every step silent; one note on the first beat then stands in.
    if (motif.empty()) motif.push_back({0, 4, 2});
    return motif;
}

bool Has(const std::vector<std::string>& parts, const char* part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

}  // namespace

SoundBuffer MusicTrack::Render(const nlohmann::json& recipe) {
    static const std::set<std::string> known = {"name",   "bpm",         "root",  "scale", "seed",
                                                "chords", "sections",    "drums", "bass",  "arp",
                                                "lead",   "instruments", "room"};
    // Refusing unknown members makes a misspelt key fail instead of silently leaving its default
    // in place.
    for (const auto& [key, value] : recipe.items())
        if (!known.contains(key)) throw std::runtime_error("unknown track member \"" + key + "\"");

    const double bpm = recipe.at("bpm").get<double>();
    // At 120 bpm a step lasts 0.125 s and a bar 2 s.
    const double step = 60.0 / bpm / 4;  // a sixteenth
    const double bar = step * kStepsPerBar;
    const int root = recipe.at("root").get<int>();
    std::vector<Chord> chords;
    for (const auto& text : recipe.at("chords"))
        chords.push_back(ParseChord(text.get<std::string>()));
    // The bar loop takes the bar index modulo the number of chords, which must not be zero.
    if (chords.empty()) throw std::runtime_error("a track needs chords");

    struct Section {
        int bars;
        std::vector<std::string> parts;
    };
    std::vector<Section> sections;
    int bars = 0;
    for (const auto& s : recipe.at("sections")) {
        sections.push_back(
            {s.at("bars").get<int>(), s.at("parts").get<std::vector<std::string>>()});
        bars += sections.back().bars;
    }
    // Rounded once for the whole loop, so no rounding error builds up from bar to bar.
    const size_t loopFrames = size_t(std::llround(bars * bar * kRate));
    SoundBuffer out(kRate, loopFrames + size_t(kTailSeconds * kRate));

    std::mt19937 random(recipe.value("seed", 1u));
    const nlohmann::json lead = recipe.value("lead", nlohmann::json::object());
    const double density = lead.value("density", 0.55);
    // Both motifs draw from the same generator, so the second continues where the first stopped
    // and the order of these two calls matters.
    const std::vector<MotifNote> motifA = Compose(random, density);
    const std::vector<MotifNote> motifB = Compose(random, density);

    // The voices are built once as templates. The bar loop renders the kick and both snare layers
    // as they are, and copies the others before changing them, so no note's settings leak into the
    // next.
    const Voice kick = Instrument(recipe, "kick",
                                  {{"wave", "sine"},
                                   {"freq", {170, 46}},
                                   {"glide", 0.035},
                                   {"attack", 0.001},
                                   {"decay", 0.22},
                                   {"length", 0.3},
                                   {"release", 0.05},
                                   {"gain", 0.95},
                                   {"send", 0.03}});
    const Voice snareTone = Instrument(recipe, "snareTone",
                                       {{"wave", "triangle"},
                                        {"freq", {240, 180}},
                                        {"glide", 0.03},
                                        {"attack", 0.001},
                                        {"decay", 0.07},
                                        {"length", 0.15},
                                        {"gain", 0.35},
                                        {"send", 0.3}});
    const Voice snare = Instrument(recipe, "snare",
                                   {{"wave", "noise"},
                                    {"filter", "bandpass"},
                                    {"cutoff", 2200},
                                    {"q", 0.7},
                                    {"attack", 0.001},
                                    {"decay", 0.11},
                                    {"length", 0.2},
                                    {"gain", 0.8},
                                    {"send", 0.45},
                                    {"seed", 11}});
    const Voice hat = Instrument(recipe, "hat",
                                 {{"wave", "noise"},
                                  {"filter", "highpass"},
                                  {"cutoff", 8500},
                                  {"attack", 0.001},
                                  {"decay", 0.025},
                                  {"length", 0.06},
                                  {"gain", 0.3},
                                  {"pan", 0.3},
                                  {"send", 0.15},
                                  {"seed", 5}});
    const Voice bass = Instrument(recipe, "bass",
                                  {{"wave", "saw"},
                                   {"detune", 8},
                                   {"filter", "lowpass"},
                                   {"cutoff", {1600, 280}},
                                   {"cutoffGlide", 0.09},
                                   {"q", 1.3},
                                   {"attack", 0.004},
                                   {"decay", 0.25},
                                   {"sustain", 0.55},
                                   {"release", 0.05},
                                   {"gain", 0.42},
                                   {"send", 0.04}});
    const Voice pad = Instrument(recipe, "pad",
                                 {{"wave", "saw"},
                                  {"detune", 14},
                                  {"filter", "lowpass"},
                                  {"cutoff", 1300},
                                  {"q", 0.8},
                                  {"attack", 0.35},
                                  {"release", 0.5},
                                  {"gain", 0.075},
                                  {"send", 0.6}});
    const Voice arp = Instrument(recipe, "arp",
                                 {{"wave", "saw"},
                                  {"filter", "lowpass"},
                                  {"cutoff", {4200, 900}},
                                  {"cutoffGlide", 0.07},
                                  {"attack", 0.002},
                                  {"decay", 0.16},
                                  {"release", 0.06},
                                  {"gain", 0.13},
                                  {"send", 0.45}});
    // The wave comes from the recipe's "lead" object, but a "wave" under "instruments" is applied
    // afterwards and wins.
    const Voice leadVoice = Instrument(recipe, "lead",
                                       {{"wave", lead.value("wave", "square")},
                                        {"detune", 7},
                                        {"vibrato", 16},
                                        {"filter", "lowpass"},
                                        {"cutoff", 3400},
                                        {"q", 0.9},
                                        {"attack", 0.012},
                                        {"decay", 0.35},
                                        {"sustain", 0.65},
                                        {"release", 0.09},
                                        {"gain", 0.17},
                                        {"send", 0.5}});

    const auto drum = [&](const char* name) {
        const nlohmann::json drums = recipe.value("drums", nlohmann::json::object());
        // A drum the recipe leaves out gets an empty pattern, which `hit` treats as silence.
        return drums.value(name, std::string());
    };
    const std::string kickPattern = drum("kick"), snarePattern = drum("snare"),
                      hatPattern = drum("hat");
    // The default plays on steps 0 and 8, the first and third beats.
    const std::string bassPattern = recipe.value("bass", std::string("x.......x......."));
    const nlohmann::json arpRecipe = recipe.value("arp", nlohmann::json::object());
    const std::vector<int> arpOrder =
        arpRecipe.value("order", std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1});
    const int arpEvery = arpRecipe.value("every", 2);
    const int leadOctave = lead.value("octave", 2);

    // Counts bars across sections, so the chords run on instead of restarting: with four chords, a
    // section that follows six bars starts on the third chord.
    int barIndex = 0;
    for (const Section& section : sections) {
        for (int b = 0; b < section.bars; ++b, ++barIndex) {
            const double barStart = barIndex * bar;
            const Chord& chord = chords[size_t(barIndex) % chords.size()];
            const int chordRoot = root + chord.root;
            // The chord's tone `index` (from 0; past the last, an octave up) in `octave`.
            const auto tone = [&](int index, int octave) {
                // For a minor triad {0, 3, 7}, index 4 in octave 2 wraps to tone 1 and rises an
                // octave: 3 + 12 * 3 = 39 semitones above the chord's root.
                const int size = int(chord.tones.size());
                return chordRoot + chord.tones[size_t(index % size)] + 12 * (octave + index / size);
            };
            if (Has(section.parts, "pad"))
                for (size_t t = 0; t < chord.tones.size(); ++t) {
                    Voice v = pad;
                    v.frequency = MidiFrequency(tone(int(t), 1));
                    v.length = bar;
                    // Spreads a triad to -0.45, 0 and 0.45; the fourth tone of a seventh chord
                    // lands at 0.9.
                    v.pan = (double(t) - 1) * 0.45;
                    // A chord has at most four tones, so steps of 7 per bar give every pad note
                    // its own seed.
                    v.seed = uint32_t(barIndex * 7 + int(t) + 1);
                    v.Render(out, barStart);
                }
            for (int s = 0; s < kStepsPerBar; ++s) {
                const double at = barStart + s * step;
                const auto hit = [&](const std::string& pattern) {
                    // Any character but a dot is a hit. A short pattern repeats within the bar and
                    // starts afresh at the next one, so characters past the sixteenth are not
                    // reached.
                    return !pattern.empty() && pattern[size_t(s) % pattern.size()] != '.';
                };
                if (Has(section.parts, "drums")) {
                    if (hit(kickPattern)) kick.Render(out, at);
                    if (hit(snarePattern)) {
                        snare.Render(out, at);
                        snareTone.Render(out, at);
                    }
                    if (hit(hatPattern)) {
                        Voice v = hat;
                        v.gain *= s % 4 == 2 ? 1.0 : 0.6;  // the off-beat speaks
                        // Sixteen seeds per bar plus the step give each hat hit a seed of its own.
                        v.seed = uint32_t(barIndex * 16 + s + 3);
                        v.Render(out, at);
                    }
                }
                if (Has(section.parts, "bass") && hit(bassPattern)) {
                    Voice v = bass;
                    // `hit` has already ruled out an empty pattern, so the modulo is valid. An 'o'
                    // plays an octave above the chord's root, an 'f' seven semitones above, and
                    // other marks the root itself.
                    const char mark = bassPattern[size_t(s) % bassPattern.size()];
                    v.frequency = MidiFrequency(chordRoot + (mark == 'o'   ? 12
                                                             : mark == 'f' ? 7
                                                                           : 0));
                    v.length = step * 1.5;
                    v.Render(out, at);
                }
                if (Has(section.parts, "arp") && s % arpEvery == 0) {
                    Voice v = arp;
                    // The order restarts with each bar, because `s` does. With the defaults, a
                    // note every second step makes eight per bar, which uses the eight indices
                    // exactly once.
                    const int index = arpOrder[size_t(s / arpEvery) % arpOrder.size()];
                    v.frequency = MidiFrequency(tone(index, 2));
                    v.length = step * arpEvery * 0.6;
                    // Successive notes alternate between the two sides.
                    v.pan = (s / arpEvery) % 2 ? 0.35 : -0.35;
                    v.Render(out, at);
                }
            }
            // A motif spans two bars, so it starts on even bars only, counted from the start of
            // the track. A lead section that begins on an odd bar therefore rests for one bar, and
            // a motif started in a section's last bar plays on into the next.
            if (Has(section.parts, "lead") && barIndex % 2 == 0) {
                // Gives an A A B A form over eight bars: the second motif plays in bars 4 and 5,
                // counted from 0.
                const std::vector<MotifNote>& motif = (barIndex / 2) % 4 == 2 ? motifB : motifA;
                for (const MotifNote& note : motif) {
                    const int inBar = note.step / kStepsPerBar;
                    // Notes from step 16 on fall in the second bar and take that bar's chord.
                    // `tone` is tied to the current bar's chord, so its octave wrapping is
                    // repeated below.
                    const Chord& under = chords[size_t(barIndex + inBar) % chords.size()];
                    const int size = int(under.tones.size());
                    const int midi = root + under.root + under.tones[size_t(note.degree % size)] +
                                     12 * (leadOctave + note.degree / size);
                    Voice v = leadVoice;
                    v.frequency = MidiFrequency(midi);
                    // Slightly shorter than its slot, which leaves a small gap before the next
                    // note.
                    v.length = note.length * step * 0.9;
                    v.Render(out, barStart + note.step * step);
                    // A dotted-eighth echo on the other side.
                    Voice echo = v;
                    echo.gain *= 0.3;
                    echo.pan = 0.5;
                    echo.Render(out, barStart + (note.step + 3) * step);
                }
            }
        }
    }
    const nlohmann::json room = recipe.value("room", nlohmann::json::object());
    // The reverb goes in while the extra tail is still there to hold its decay, so it must precede
    // the wrap.
    out.AddReverb(room.value("size", 0.75), room.value("damping", 0.45), room.value("mix", 1.0));
    out.WrapAround(loopFrames);
    out.BlockDcAround();
    // The level is set last, because the reverb, the wrap and the DC step before it all change the
    // signal.
    out.NormaliseLoudness(kLoudnessDb, -5.0);
    return out;
}

}  // namespace SfxGen
