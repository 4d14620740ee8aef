#pragma once

#include <functional>

#include "game/replay/AttemptRecord.h"
#include "game/replay/AttemptTracker.h"
#include "game/bots/EndScreenPlayer.h"

namespace Tarvo {

class Bot;

/// Plays level attempts of the game scene one after the other, on frames run by whoever hands
/// it the frame step (the headless backend in `tarvo --levels`). The first attempt plays the
/// level that is loaded, or the one the start scene leads to; an attempt ends once the level is
/// decided and its profile update has been saved. The next attempt begins on the decided
/// level's end-of-level screen, which the runner leaves as a player would (`EndScreenPlayer`:
/// continue, restart or close), and plays the level that screen loads.
class LevelRunner {
public:
    /// Runs one frame. False, with no frame run, once the run is to stop (a signal): the
    /// runner then stops between frames, so a profile save is never cut short.
    using FrameStep = std::function<bool()>;

    enum class Outcome {
        Played,       // every attempt ended
        TimedOut,     // an attempt ran past the time limit without ending
        Interrupted,  // the frame step asked to stop
    };

    LevelRunner(FrameStep p_step, Bot& p_bot);

    /// Plays `p_attempts` attempts, each within `p_maxSeconds` of game time (its scene's
    /// loading included); anything other than `Played` has logged why.
    Outcome Run(int p_attempts, double p_maxSeconds = 900);

    int Wins() const { return _wins; }

    /// Called with the record of each attempt as it ends.
    void OnAttempt(std::function<void(const AttemptRecord&)> p_sink) {
        _onAttempt = std::move(p_sink);
    }

private:
    Outcome PlayAttempt(int p_number, int p_attempts, double p_maxSeconds);

    FrameStep _step;
    Bot& _bot;
    AttemptTracker _tracker;
    std::function<void(const AttemptRecord&)> _onAttempt;
    EndScreenPlayer _endScreen;
    int _wins = 0;
};

}  // namespace Tarvo
