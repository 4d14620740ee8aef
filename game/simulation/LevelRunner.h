#pragma once

#include <string>

namespace Engine {
class HeadlessBackend;
}

namespace Tarvo {

class Bot;

/// Plays level attempts of the game scene headless, one after the other. An attempt ends once
/// the level is decided and its profile update has been saved; the runner then reloads the
/// scene for the next one, as the end-of-level screen would.
class LevelRunner {
public:
    LevelRunner(Engine::HeadlessBackend& p_backend, Bot& p_bot, std::string p_sceneName);

    /// Loads the scene and plays `p_attempts` attempts. False (and an error line) when an attempt
    /// runs longer than `p_maxSeconds` of game time without ending.
    bool Run(int p_attempts, double p_maxSeconds = 900);

    int Wins() const { return _wins; }

    /// The current level is decided and its profile update has run (the ring is hidden just
    /// before it).
    static bool LevelEnded();

private:
    bool PlayAttempt(int p_number, int p_attempts, double p_maxSeconds);

    Engine::HeadlessBackend& _backend;
    Bot& _bot;
    std::string _sceneName;
    int _wins = 0;
};

}  // namespace Tarvo
