/*
 * Finishing steps for a stereo mix, each changing the buffer in place: room, loop folding, offset
 * removal, levels and fade. The order of calls matters, since each works on what the last one
 * left.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>

#include "Reverb.h"

namespace SfxGen {
namespace {

double FromDb(double db) {
    return std::pow(10.0, db / 20);
}

}  // namespace

// The dry sound stays as it is and the wet one is added; a tail past the last frame is lost, so
// the buffer needs room for it.
void SoundBuffer::AddReverb(double room, double damping, double mix) {
    Reverb reverb(rate, room, damping);
    for (size_t i = 0; i < Frames(); ++i) {
        double l, r;
        reverb.Process(send[i], l, r);
        left[i] += l * mix;
        right[i] += r * mix;
    }
}

// `frames` must be above 0. The modulo lets a tail longer than the loop wrap repeatedly: with 100
// frames, sample 250 lands on 50.
void SoundBuffer::WrapAround(size_t frames) {
    for (size_t i = frames; i < Frames(); ++i) {
        left[(i - frames) % frames] += left[i];
        right[(i - frames) % frames] += right[i];
    }
    left.resize(frames);
    right.resize(frames);
    // The send is cut but not folded, so the reverb has to be added before this.
    send.resize(frames);
}

void SoundBuffer::BlockDcAround() {
    HighPass(true);
}

void SoundBuffer::HighPass(bool around) {
    // About 0.9986 at 44100 Hz; the state forgets its start within a fraction of a second, which
    // is why one pass round a longer loop settles it.
    const double pole = 1 - 2 * M_PI * 10 / rate;
    for (std::vector<double>* side : {&left, &right}) {
        double previousIn = 0, previousOut = 0;
        // Around a loop, a first pass finds the state the end hands to the start.
        for (int pass = around ? 0 : 1; pass < 2; ++pass) {
            for (double& v : *side) {
                const double out = v - previousIn + pole * previousOut;
                // Must keep the raw input before `v` is overwritten below.
                previousIn = v;
                previousOut = out;
                if (pass == 1) v = out;
            }
        }
    }
}

void SoundBuffer::NormalisePeak(double peakDb) {
    // The floor keeps the gain finite for a silent buffer.
    double peak = 1e-9;
    for (size_t i = 0; i < Frames(); ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    const double gain = FromDb(peakDb) / peak;
    for (size_t i = 0; i < Frames(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

void SoundBuffer::NormaliseLoudness(double rmsDb, double ceilingDb) {
    double sum = 0;
    for (size_t i = 0; i < Frames(); ++i) sum += left[i] * left[i] + right[i] * right[i];
    const double rms = std::sqrt(sum / double(2 * Frames())) + 1e-12;
    const double gain = FromDb(rmsDb) / rms;
    // For a ceiling of -1 dB the knee is 0.708 and the ceiling 0.891; a scaled peak of 0.891 comes
    // out near 0.847.
    const double knee = FromDb(ceilingDb - 2);
    const double ceiling = FromDb(ceilingDb);
    // Above the knee, peaks approach the ceiling without reaching it.
    const auto shape = [&](double v) {
        const double a = std::abs(v * gain);
        if (a <= knee) return v * gain;
        const double over = (a - knee) / (ceiling - knee);
        return std::copysign(knee + (ceiling - knee) * std::tanh(over), v);
    };
    for (size_t i = 0; i < Frames(); ++i) {
        left[i] = shape(left[i]);
        right[i] = shape(right[i]);
    }
}

// Counts back from the end, so the very last frame is multiplied by 0. A fade longer than the
// sound covers all of it.
void SoundBuffer::FadeOut(double seconds) {
    const size_t frames = std::min(Frames(), size_t(seconds * rate));
    for (size_t i = 0; i < frames; ++i) {
        const double g = double(i) / double(frames);
        left[Frames() - 1 - i] *= g;
        right[Frames() - 1 - i] *= g;
    }
}

std::vector<float> SoundBuffer::Interleaved() const {
    std::vector<float> out(Frames() * 2);
    for (size_t i = 0; i < Frames(); ++i) {
        out[2 * i] = float(left[i]);
        out[2 * i + 1] = float(right[i]);
    }
    return out;
}

}  // namespace SfxGen
