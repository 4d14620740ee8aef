#pragma once

#include <vector>

#include "game/bots/TouchBins.h"
#include "game/gameplay/LevelView.h"

namespace Tarvo {

/// The ring's angle, frame by frame, that takes it past every line in flight: each line met by
/// the ball of its colour before the other ball touches it, or by neither, and no ball touching
/// a hole line. It knows each line's whole path (when a returning line turns back), tests
/// contacts as the physics does at the end of each frame, and turns the ring no faster than it
/// is allowed. Among the ways through, it keeps clear of contacts where it can and turns little.
class OraclePlan {
public:
    /// Angles looked at, evenly spaced from 0 degrees.
    static constexpr int kBins = TouchBins::kBins;
    static constexpr float kDegreesPerBin = 360.0f / kBins;
    /// Frames planned at most (15 s at 60 frames a second).
    static constexpr int kMostFrames = 900;

    /// From the ring at `p_angle` before the coming frame; frames of `p_frame` seconds, in
    /// each of which the ring turns by at most `p_maxTurn` degrees. `p_touches` keeps the
    /// contacts it finds for the plans after it.
    OraclePlan(const LevelView& p_view, float p_angle, float p_frame, float p_maxTurn,
               TouchBins& p_touches);

    /// The angle to hold in the `p_frame`-th frame from the plan's making (1: the coming one);
    /// past the plan, its last angle. Unwrapped, near the angle the plan started from.
    float AngleAt(int p_frame) const;
    /// The plan takes the ring past every line it knew of.
    bool Clears() const { return _clears; }
    /// After the `p_frame`-th frame, the lines the plan follows are as it expected while they
    /// may still touch a ball: those it broke are gone, the others still there.
    bool AsExpected(const LevelView& p_view, int p_frame) const;

private:
    struct Followed {
        int number = 0;     // the line's, in the view
        uint64_t bits = 0;  // its segments in the masks of `_broken`; 0 if not followed
        int lastNear = 0;   // the last frame in which it may touch a ball
    };

    float _start = 0;
    std::vector<float> _angles;     // for frames 1 onwards
    std::vector<uint64_t> _broken;  // the segments broken by the end of each frame
    std::vector<Followed> _followed;
    bool _clears = true;
};

}  // namespace Tarvo
