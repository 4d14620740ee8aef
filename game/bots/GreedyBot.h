#pragma once

#include <vector>

#include "game/bots/DelayedSight.h"
#include "game/bots/RingBot.h"

namespace Tarvo {

/// Plays as a quick person would: it looks at the next line to come (and at those that come
/// with it) and turns the ring, at no more than a finger's speed, to an angle at which each of
/// them meets the ball of its colour first, or misses both balls, and no ball meets a line of
/// another colour or a hole line. It sees each change a reaction time late, and expects every
/// line to go on as it was last seen going. Among the angles that do, it takes one well clear
/// of any that does not, the nearest such that it can reach in time.
class GreedyBot : public RingBot {
public:
    struct Limits {
        float reactionSeconds = 0.18f;
        float maxDegreesPerSecond = 720;
    };

    explicit GreedyBot(Limits p_limits);

private:
    void Restart() override;
    float Aim(float p_angle, float p_frame, float p_most) override;
    /// The ring's angle to turn to, given the lines seen; the ring's own angle when none is
    /// in sight.
    float Target(float p_angle, double p_now, float p_frame);

    // The lines the last target was chosen for, each as seen (its number and the moment of its
    // sighting); whether one was found, and for the first line alone (none was safe for all).
    struct Decision {
        struct Seen {
            int number = 0;
            double at = 0;
            bool operator==(const Seen&) const = default;
        };
        std::vector<Seen> seen;
        bool chosen = false;
        bool alone = false;
        float target = 0;
    };

    Limits _limits;
    DelayedSight _sight;
    std::vector<int> _broken;  // numbers of the lines it takes as broken
    Decision _decision;
};

}  // namespace Tarvo
