#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Screen.h"

/// What the command line of `tarvo` asked for.
struct LaunchOptions {
    bool headless = false;
    /// Stop after this many frames; 0 runs until the process is interrupted.
    int64_t frames = 0;
    /// Fixed frame time of headless runs, seconds; of windowed runs too when `fixedStep`.
    float dt = 1.0f / 60.0f;
    /// `--dt` was given: a window runs at that fixed step rather than in real time.
    bool fixedStep = false;
    /// Seed of the engine's generator; the clock when not given.
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string language;
    bool verbose = false;
    /// "off", "on" or "system" for this run, over the preferences; empty: theirs.
    std::string reducedMotion;
    /// Window client size in screen points (portrait by default).
    int windowWidth = 540;
    int windowHeight = 960;
    /// `--window-width` or `--window-height` was given: the window opens at that size and
    /// windowed, and the size and fullscreen choice the player left are neither used nor changed.
    bool windowSizeGiven = false;
    /// Bands along the edges, in screen points, kept out of the safe area as a phone's notch
    /// and bars are (a headless run's points are its screen's pixels); none by default.
    Engine::Screen::Insets safeAreaInsets;
    /// Save frame `screenshotFrame` (from 1) of a windowed run to this PNG, then exit.
    std::string screenshotPath;
    int64_t screenshotFrame = 1;
    /// Save every frame of a windowed run in this folder; empty: none.
    std::string framesDir;
    /// Headless only: the WAV file the run's mix goes to; empty writes none.
    std::string audioOut;
    /// Headless only: play this many level attempts, then exit; 0 runs frames as asked.
    int levels = 0;
    /// The player of those attempts (headless), or the one that starts each level in a window;
    /// empty in a window: nobody but the mouse.
    std::string bot;
    /// The greedy and oracle bots turn the ring with the arrow keys rather than a finger.
    bool botKeys = false;
    /// How late the greedy bot sees what happens, milliseconds.
    float reactionMs = 180;
    /// The fastest the greedy and oracle bots turn the ring, degrees per second.
    float maxDegreesPerSecond = 720;
    /// `--levels` runs: the level every attempt is played at, from the starting difficulty; 0
    /// plays the levels as they come.
    int level = 0;
    /// The share of end-of-level continue offers a bot takes.
    double continueRate = 0.5;
    /// `--levels` runs: the file that gets one JSON line per attempt; empty writes none.
    std::string reportPath;
    /// `--levels` runs: the folder that gets the run's replay; empty writes none.
    std::string replayOut;
    /// A replay to play back instead of a bot; its attempts are checked as they end.
    std::string replayPath;
    /// "desktop", or "android-sim": the game takes its Android paths on a simulated device
    /// whose publisher SDK shows its adverts over the game.
    std::string platform = "desktop";
    /// How the simulated SDK answers its readiness queries: "yes", "no" or "random".
    std::string simInters = "yes";
    std::string simVideo = "yes";
    std::string simRate = "yes";
    /// A window's run: the script of input it plays through SDL's queue; empty: none.
    std::string inputScript;
};

/// Parses the command line. Returns the exit code to leave with when parsing ends the run
/// (help, a bad option), or nothing to go on.
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& options);
