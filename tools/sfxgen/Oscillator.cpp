#include "Oscillator.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace SfxGen {
namespace {

// Rounds the corner of a step of the naive wave so that it does not alias.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Wave Oscillator::WaveNamed(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave \"" + std::string(name) + "\"");
}

double Oscillator::NoiseSample() {
    // xorshift32: the same noise on every run.
    m_noise ^= m_noise << 13;
    m_noise ^= m_noise >> 17;
    m_noise ^= m_noise << 5;
    return double(m_noise) / 2147483648.0 - 1.0;
}

double Oscillator::Next(double frequency) {
    if (m_wave == Wave::Noise) return NoiseSample();
    const double dt = std::min(frequency / m_rate, 0.5);
    double value = 0;
    switch (m_wave) {
        case Wave::Sine:
            value = std::sin(2 * M_PI * m_phase);
            break;
        case Wave::Saw:
            value = 2 * m_phase - 1 - PolyBlep(m_phase, dt);
            break;
        case Wave::Square:
        case Wave::Triangle: {
            value = (m_phase < 0.5 ? 1.0 : -1.0) + PolyBlep(m_phase, dt) -
                    PolyBlep(std::fmod(m_phase + 0.5, 1.0), dt);
            if (m_wave == Wave::Triangle) {
                // A leaky integral of the square is a band-limited triangle.
                m_triangle = dt * 4 * value + (1 - dt * 0.05) * m_triangle;
                value = m_triangle;
            }
            break;
        }
        case Wave::Noise:
            break;
    }
    m_phase += dt;
    if (m_phase >= 1) m_phase -= 1;
    return value;
}

}  // namespace SfxGen
