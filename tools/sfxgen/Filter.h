#pragma once

#include <string_view>

namespace SfxGen {

/// A state-variable filter (trapezoidal form), stable while its cutoff moves every sample.
class Filter {
public:
    enum class Type { LowPass, HighPass, BandPass };

    /// Throws `std::runtime_error` for an unknown name.
    static Type TypeNamed(std::string_view name);

    Filter(Type type, double sampleRate) : m_type(type), m_rate(sampleRate) {}

    /// Filters one sample at `cutoff` Hz with resonance `q` (0.5 to about 10).
    double Process(double input, double cutoff, double q);

private:
    Type m_type;
    double m_rate;
    double m_ic1 = 0;
    double m_ic2 = 0;
};

}  // namespace SfxGen
