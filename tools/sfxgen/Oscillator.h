#pragma once

#include <cstdint>
#include <string_view>

namespace SfxGen {

/// One band-limited voice: sine, triangle, saw, square (polyBLEP edges) or white noise.
class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square, Noise };

    /// Throws `std::runtime_error` for an unknown name.
    static Wave WaveNamed(std::string_view name);

    Oscillator(Wave wave, double sampleRate, uint32_t seed = 1)
        : m_wave(wave), m_rate(sampleRate), m_noise(seed ? seed : 1) {}

    void SetPhase(double phase) { m_phase = phase; }
    /// The next sample at `frequency` Hz, in -1..1.
    double Next(double frequency);

private:
    double NoiseSample();

    Wave m_wave;
    double m_rate;
    double m_phase = 0;
    double m_triangle = 0;
    uint32_t m_noise;
};

}  // namespace SfxGen
