/*
 * Filters a signal one sample at a time, carrying two state values from each call to the next, so
 * samples must arrive in order and each signal needs its own `Filter`.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace SfxGen {

Filter::Type Filter::TypeNamed(std::string_view name) {
    if (name == "lowpass") return Type::LowPass;
    if (name == "highpass") return Type::HighPass;
    if (name == "bandpass") return Type::BandPass;
    throw std::runtime_error("unknown filter \"" + std::string(name) + "\"");
}

double Filter::Process(double input, double cutoff, double q) {
    // The tangent grows without bound towards half the sample rate; at 44100 Hz the cutoff stops
    // at 19845.
    cutoff = std::clamp(cutoff, 10.0, m_rate * 0.45);
    const double g = std::tan(M_PI * cutoff / m_rate);
    const double k = 1.0 / std::max(q, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - m_ic2;
    const double v1 = a1 * m_ic1 + a2 * v3;
    const double v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
    // Both outputs are computed from the old state before it is overwritten.
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    switch (m_type) {
        case Type::LowPass:
            return v2;
        case Type::HighPass:
            return input - k * v1 - v2;
        case Type::BandPass:
            return v1;
    }
    return v2;
}

}  // namespace SfxGen
