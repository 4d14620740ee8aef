#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PointerInput.h"

namespace Tarvo {

struct AttemptRecord;

/// A file that is not a replay this build can play; the message names the file and the line.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A headless run of the game as what it started from and the pointer events of every frame,
/// so it can be played again exactly, with what each level attempt came to, to check that it
/// was. Stored as JSON lines: the start first, then touches and attempt endings in frame order,
/// so a run that stops early leaves a replay of the attempts it finished.
struct Replay {
    static constexpr int kVersion = 1;

    struct Start {
        std::string build;    // the build's version
        std::string content;  // the designer data's hash (`ContentHash`)
        uint64_t seed = 0;    // of the engine's generator
        float frameSeconds = 0;
        int screenWidth = 0;  // pixels; pointer positions are in them
        int screenHeight = 0;
        std::string profile;  // the profile's JSON form as the run began
        int heldLevel = 0;    // the level the run was held at (`LevelHold`), 0 if none
    };
    /// One pointer event, in the frame whose pointer step took it (frames from 1).
    struct Touch {
        int64_t frame = 0;
        Engine::PointerEvent event;
    };
    /// How an attempt ended: the frame of the decision and the ring's angle then, the result,
    /// and the frame at whose end its profile update had been saved, with the profile.
    struct Ending {
        int attempt = 0;
        int64_t decisionFrame = 0;
        float ringAngle = 0;
        bool won = false;
        int percent = 0;
        int64_t frame = 0;
        std::string profile;  // its JSON form after the update

        bool operator==(const Ending&) const = default;
    };

    Start start;
    std::vector<Touch> touches;
    std::vector<Ending> endings;

    /// Throws `ReplayError` naming the file and the line when it cannot be read or is not a
    /// replay of this format: every number in range and every profile one the game could play.
    static Replay Load(const std::filesystem::path& p_file);
    /// The same from a stream, named `p_name` in the errors.
    static Replay Read(std::istream& p_in, const std::string& p_name);
};

/// Writes a replay as the run goes: the start at once, then each frame's pointer events and
/// each attempt's ending, flushed at every ending.
class ReplayWriter {
public:
    /// Throws `std::runtime_error` naming the file when it cannot be written.
    ReplayWriter(const std::filesystem::path& p_file, const Replay::Start& p_start);

    /// Before each frame: notes the pointer events queued for it, leaving them queued.
    void BeforeFrame();
    /// Once an attempt's profile update has been saved.
    void AttemptEnded(const AttemptRecord& p_record);

private:
    void WriteLine(const std::string& p_line);

    std::filesystem::path _file;
    std::ofstream _out;
};

}  // namespace Tarvo
