#pragma once

#include <cstddef>
#include <vector>

namespace SfxGen {

/// A stereo room: eight damped comb filters and four all-passes per side, the right side's
/// delays a little longer so the tail is wide.
class Reverb {
public:
    /// `room` 0..1 sets the tail's length, `damping` 0..1 how fast its highs fade.
    Reverb(double sampleRate, double room, double damping);

    /// Takes one mono sample in, gives the wet left and right out.
    void Process(double input, double& left, double& right);

private:
    struct Comb {
        std::vector<double> buffer;
        size_t at = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buffer;
        size_t at = 0;
    };
    double Side(std::vector<Comb>& combs, std::vector<AllPass>& passes, double input);

    std::vector<Comb> m_combs[2];
    std::vector<AllPass> m_passes[2];
    double m_feedback;
    double m_damping;
};

}  // namespace SfxGen
