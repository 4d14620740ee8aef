/*
 * Delays what a bot knows of the lines: Look compares each frame's view with the last known
 * motions, queues the differences, then applies those that have fallen due to the seen passages.
 */
#include "game/bots/DelayedSight.h"

#include <algorithm>

namespace Tarvo {

void DelayedSight::Reset() {
    _motions.clear();
    _changes.clear();
    _seen.clear();
}

void DelayedSight::Look(const LevelView& p_view, double p_now) {
    const double due = p_now + _reaction;
    for (const LevelView::Line& gone : p_view.Gone()) {
        std::erase_if(_motions, [&](const Motion& m) { return m.number == gone.number; });
        _changes.push_back({due, gone.number, true, {}, p_now});
    }
    for (const LevelView::Line& line : p_view.Lines()) {
        auto motion = std::find_if(_motions.begin(), _motions.end(),
                                   [&](const Motion& m) { return m.number == line.number; });
        if (motion != _motions.end() && motion->velocity == line.velocity) continue;
        if (motion == _motions.end())
            _motions.push_back({line.number, line.velocity});
        else
            motion->velocity = line.velocity;
        _changes.push_back({due, line.number, false, line, p_now});
    }
    // The delay is the same for all changes, so while the clock does not run back the front is the
    // earliest due. With a reaction of 0.18, a turn at 10.0 is applied by the first Look at 10.18
    // or later, with the line and time of 10.0.
    while (!_changes.empty() && _changes.front().due <= p_now) {
        const Change& change = _changes.front();
        auto seen = std::find_if(_seen.begin(), _seen.end(),
                                 [&](const LinePassage& p) { return p.Number() == change.number; });
        if (change.gone) {
            if (seen != _seen.end()) _seen.erase(seen);
        } else if (seen != _seen.end()) {
            *seen = LinePassage(p_view, change.line, change.time);
        } else {
            _seen.emplace_back(p_view, change.line, change.time);
        }
        _changes.pop_front();
    }
}

}  // namespace Tarvo
