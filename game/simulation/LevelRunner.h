#pragma once

#include <functional>
#include <string>

namespace Tarvo {

class Bot;

/// Plays level attempts of the game scene one after the other, on frames run by whoever hands
/// it the frame step (the headless backend in `tarvo --levels`). An attempt ends once the level
/// is decided and its profile update has been saved; the runner then reloads the scene for the
/// next one, as the end-of-level screen would.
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

    LevelRunner(FrameStep p_step, Bot& p_bot, std::string p_sceneName);

    /// Loads the scene and plays `p_attempts` attempts, each within `p_maxSeconds` of game time;
    /// anything other than `Played` has logged why.
    Outcome Run(int p_attempts, double p_maxSeconds = 900);

    int Wins() const { return _wins; }

    /// The current level is decided and its profile update has run (the ring is hidden just
    /// before it).
    static bool LevelEnded();

private:
    Outcome PlayAttempt(int p_number, int p_attempts, double p_maxSeconds);

    FrameStep _step;
    Bot& _bot;
    std::string _sceneName;
    int _wins = 0;
};

}  // namespace Tarvo
