#pragma once

#include <array>

#include "engine/core/Ref.h"

namespace Engine {
class PhysicsWorld;
}

namespace Bench {

class EnterCounter;

/// The standard trigger workload, built into the running engine's active scene: `lines` lines,
/// each with a 0.08 x 1.2 box trigger, the i-th at i golden angles and 12 i / lines units along
/// its path (see `LineMover`); and a ring at the centre that turns at 3 rad/s carrying two
/// circle triggers of radius 0.2 at (+-1.5, 0), whose begun contacts are counted.
///
/// Only contacts between balls and lines are part of the workload: the lines are on a layer of
/// their own that does not meet itself, so pairs of lines stay out of the pass.
class TriggerWorkload {
public:
    static constexpr int kLineLayer = 1;

    TriggerWorkload(Engine::PhysicsWorld& world, int lines);

    /// Contacts begun on the balls so far.
    long Enters() const;

private:
    std::array<Engine::Ref<EnterCounter>, 2> m_balls;
};

}  // namespace Bench
