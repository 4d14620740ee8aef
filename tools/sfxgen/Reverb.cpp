/*
 * Turns one mono sample at a time into a wet stereo pair. Each side feeds its input to parallel
 * combs, whose sum then runs through the all-passes in series. The delay lines keep their contents
 * between calls, so samples must arrive in order.
 */
#include "Reverb.h"

namespace SfxGen {
namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so their echoes do not line up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

// A room of 0..1 gives a feedback of 0.7..0.98, below 1 so that the tail dies away.
Reverb::Reverb(double sampleRate, double room, double damping)
    : m_feedback(0.7 + 0.28 * room), m_damping(damping) {
    // Keeps delay times equal at other rates: the right side's first comb is 1139 samples at 44100
    // Hz and 569 at 22050 Hz.
    const double scale = sampleRate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int length : kCombLengths)
            m_combs[side].push_back(
                {std::vector<double>(size_t((length + side * kStereoSpread) * scale)), 0, 0});
        for (int length : kPassLengths)
            m_passes[side].push_back(
                {std::vector<double>(size_t((length + side * kStereoSpread) * scale)), 0});
    }
}

double Reverb::Side(std::vector<Comb>& combs, std::vector<AllPass>& passes, double input) {
    double out = 0;
    for (Comb& comb : combs) {
        const double delayed = comb.buffer[comb.at];
        // A one-pole low-pass inside the loop, so highs lose more on each trip round.
        comb.store = delayed * (1 - m_damping) + comb.store * m_damping;
        comb.buffer[comb.at] = input + comb.store * m_feedback;
        comb.at = (comb.at + 1) % comb.buffer.size();
        out += delayed;
    }
    for (AllPass& pass : passes) {
        const double delayed = pass.buffer[pass.at];
        pass.buffer[pass.at] = out + delayed * 0.5;
        pass.at = (pass.at + 1) % pass.buffer.size();
        out = delayed - out;
    }
    return out;
}

void Reverb::Process(double input, double& left, double& right) {
    // The combs sum eight echoes; scale back to the input's level.
    const double in = input * 0.015;
    left = Side(m_combs[0], m_passes[0], in);
    right = Side(m_combs[1], m_passes[1], in);
}

}  // namespace SfxGen
