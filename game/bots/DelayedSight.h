#pragma once

#include <deque>
#include <vector>

#include "game/gameplay/LevelView.h"
#include "game/bots/LinePassage.h"

namespace Tarvo {

/// The lines as a person sees them: each change (a line appears, turns back, goes) is seen a
/// reaction time after it happens, and until then every line is expected to go on as it was
/// last seen going.
class DelayedSight {
public:
    explicit DelayedSight(float p_reactionSeconds) : _reaction(p_reactionSeconds) {}

    /// A new level: nothing seen.
    void Reset();
    /// After a frame: takes in what `p_view` read of it, at game clock `p_now`, and sees what
    /// has become visible by then.
    void Look(const LevelView& p_view, double p_now);

    /// The lines seen, in launch order.
    const std::vector<LinePassage>& Seen() const { return _seen; }

private:
    struct Change {
        double due = 0;  // game clock at which it is seen
        int number = 0;
        bool gone = false;
        LevelView::Line line;  // as it was, unless gone
        double time = 0;       // when it was so
    };
    struct Motion {
        int number = 0;
        Engine::Vector2 velocity{0, 0};
    };

    float _reaction;
    std::vector<Motion> _motions;  // the lines in flight as they last moved
    std::deque<Change> _changes;   // not seen yet, oldest first
    std::vector<LinePassage> _seen;
};

}  // namespace Tarvo
