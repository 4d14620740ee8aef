#pragma once

namespace Tarvo {

/// Debug lines that time what a player waits for, read by the window benchmarks: the first
/// frame of the game scene's menu after start-up, and a retry, from the tap on the restart
/// button to the first presented frame of the level it reloads. Each event gives one line.
/// Per runtime; main thread only.
class ShownFrameLog {
public:
    static constexpr const char* kMenuShown = "Menu first shown";
    /// Followed by the milliseconds and kRetryUnit.
    static constexpr const char* kRetryShown = "Retry shown ";
    static constexpr const char* kRetryUnit = " ms after the restart tap";

    ShownFrameLog() = delete;

    /// The player tapped restart now; the next level loaded is the retry.
    static void RestartTapped();
    /// A game scene was just built: its first frame is the next one presented.
    static void LevelLoaded();
};

}  // namespace Tarvo
