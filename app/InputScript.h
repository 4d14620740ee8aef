#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// A script of input for a window's run, one step a line, each at a frame:
///
///     # a comment
///     120 down 0.5 0.62        # at frame 120 (from 1): the left button down at a point
///     +5 up 0.5 0.62           # 5 frames after the line before
///     +0 wait 600 active Canvas/GameOver/Close
///
/// Points are fractions of the window from its top-left corner, so a script holds at any window
/// size. Steps: `down X Y`, `move X Y`, `up X Y`, `tap X Y` (down and up in one frame), `key
/// NAME` (an SDL key name: F11, Escape, Space, P), `focus-lost`, `focus-gained`, `shot FILE.png`
/// (the picture of that frame, or of the first after it that fills the window, as one drawn
/// before a change of size reaches the driver does not; later lines count from it), `bot on` /
/// `bot off` (whether the run's bot plays; off lifts its finger), `quit`, and `wait FRAMES active
/// PATH` / `wait FRAMES inactive PATH`, which hold the script until the object at that path (a
/// root object's name, then its children's, joined by '/') is shown or hidden, failing the run
/// when FRAMES frames go by first. A line due at a frame already past runs at once; a script
/// that ends without `quit` leaves the window to the player.
struct InputScript {
    enum class Kind { Down, Move, Up, Tap, Key, FocusLost, FocusGained, Shot, Bot, Quit, Wait };

    struct Step {
        /// Line number in the file, from 1.
        int line = 0;
        /// Frame from 1, or frames after the previous step when `relative`.
        int64_t frame = 0;
        bool relative = false;
        Kind kind = Kind::Quit;
        /// Down, Move, Up, Tap: fractions of the window from the top-left.
        Engine::Vector2 at{0, 0};
        /// Key: its name; Shot: the file; Wait: the object's path.
        std::string text;
        /// Bot: whether it plays; Wait: whether the object should be shown.
        bool on = false;
        /// Wait: frames it may take at most.
        int64_t budget = 0;
    };

    std::filesystem::path file;
    std::vector<Step> steps;
};

/// A script that cannot be read; the text names the file and the line.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a whole script; throws `InputScriptError` at the first damaged line, so that nothing of
/// a damaged script runs.
InputScript ReadInputScript(const std::filesystem::path& file);
