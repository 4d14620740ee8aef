#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"

struct gzFile_s;  // zlib's gzip stream

namespace Tarvo {

struct AttemptRecord;

/// A file that is not a replay this build can play; the message names the file and the line.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A run of the game as what it started from and what came in at every frame (the pointer
/// events, the frame time, the screen's size), so it can be played again exactly, with what
/// each level attempt came to, to check that it was. Stored as JSON lines: the start first,
/// then the rest in frame order, so a run that stops early leaves a replay of what it played;
/// compressed in the gzip format since format 4 (the lines alone before).
struct Replay {
    /// Version 2 added the frame times and screen sizes that change during a run, 3 the keys
    /// and the application's pauses, 4 the compression and a last line at the run's last frame.
    static constexpr int kVersion = 4;
    /// The frames a recording reaches at most: 77 hours at 60 frames a second, a few minutes
    /// to play back headless. The writer stops there, and a replay beyond it is refused.
    static constexpr int64_t kMaxFrames = int64_t{1} << 24;
    /// The frames between one line and the next at most (18 minutes at 60 frames a second):
    /// the writer repeats the frame time when nothing else has come for so long.
    static constexpr int64_t kMaxFrameGap = int64_t{1} << 16;
    /// A replay's size at most, as stored and as its lines: some 35 hours of a window's frames,
    /// each with its own time.
    static constexpr size_t kMaxBytes = size_t{256} << 20;
    /// How deep a line's arrays and objects go at most; a profile needs a few levels.
    static constexpr int kMaxDepth = 32;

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
    /// The frame time from `frame` on, seconds (a window's frames take what the machine gave).
    struct Step {
        int64_t frame = 0;
        float seconds = 0;
    };
    /// The screen's size from `frame` on, pixels (a window resized or made fullscreen).
    struct Resize {
        int64_t frame = 0;
        int width = 0;
        int height = 0;
    };
    /// A key going down or up, in the frame that took it (P or Space pause, Escape is the back
    /// key).
    struct Key {
        int64_t frame = 0;
        Engine::KeyCode key = Engine::KeyCode::Escape;
        bool pressed = false;
    };
    /// The application paused (the window lost focus or was minimised) or went on, from `frame`.
    struct Pause {
        int64_t frame = 0;
        bool paused = false;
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
    std::vector<Step> steps;
    std::vector<Resize> resizes;
    std::vector<Key> keys;
    std::vector<Pause> pauses;
    std::vector<Ending> endings;
    /// The line a recording that stopped in the middle of writing left unfinished, the last,
    /// which is left out; 0 when every line is whole.
    int cutLine = 0;

    /// The last frame the recording reached.
    int64_t LastFrame() const;

    /// Throws `ReplayError` naming the file and the line when it cannot be read or is not a
    /// replay of this format: every number in range, every profile one the game could play,
    /// the lines' frames in order and within `kMaxFrameGap` of each other and `kMaxFrames`.
    /// Anything but a regular file of at most `kMaxBytes` is refused unread, without waiting
    /// on a FIFO. A compressed replay is unpacked (to `kMaxBytes` at most); one whose
    /// compressed data stops short, as a killed run leaves it, gives the lines it holds.
    static Replay Load(const std::filesystem::path& p_file);
    /// The same from a stream, named `p_name` in the errors.
    static Replay Read(std::istream& p_in, const std::string& p_name);
};

/// Writes a replay of the current runtime's frames as they run: the start at once, then at the
/// platform-messages step of each frame what came in for it (its frame time and the screen's
/// size when they change, the pointer events queued, which it leaves queued), at its pointer
/// step the keys and pauses its platform step took, each attempt's ending, and at the end the
/// frame time again at the last frame run. Compressed; what is written is flushed to the file
/// after the start and at each attempt's end, so a run that is killed leaves every ended
/// attempt readable. A replay is kept within what `Replay::Load` reads: the frame time is
/// written again after `Replay::kMaxFrameGap` frames without a line, and recording stops, as
/// a failed write does, past `Replay::kMaxFrames` or `Replay::kMaxBytes` of lines.
class ReplayWriter {
public:
    /// Throws `std::runtime_error` naming the file when it cannot be written.
    ReplayWriter(const std::filesystem::path& p_file, const Replay::Start& p_start);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    /// Once an attempt's profile update has been saved.
    void AttemptEnded(const AttemptRecord& p_record);
    /// Writes the last line and closes the file; the destructor does it if nobody has. A
    /// failure shows in `Failed`.
    void Finish();

    /// A write failed or the replay reached its bounds: logged once as an error, and nothing
    /// is written after it.
    bool Failed() const { return _failed; }
    const std::filesystem::path& File() const { return _file; }

private:
    void RecordFrame();
    void RecordPlatform();
    void Write(const std::string& p_lines, int64_t p_frame);
    void Flush();
    void Stop(const std::string& p_why);

    std::filesystem::path _file;
    gzFile_s* _out = nullptr;  // null once closed
    int _frameHook = -1;
    int _platformHook = -1;
    float _seconds;
    int _width;
    int _height;
    bool _paused = false;  // as a new engine starts
    bool _failed = false;
    int64_t _lastFrame = 0;  // of the last line written; the start's is 0
    size_t _bytes = 0;
};

}  // namespace Tarvo
