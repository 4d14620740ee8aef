/*
 * Turns a run's input into JSON lines and reads such lines back into per-kind lists. On the
 * writing side two frame hooks gather lines, and these, the attempt endings and the closing line
 * pass through `Write`, which keeps the size and frame bounds and remembers the last frame
 * written. On the reading side `Load` fetches and unpacks the file, and `Read` parses a line,
 * picks its reader by the field it holds and checks its frame against the line before. The name
 * helpers and the bounds in `Replay` serve both sides, so a change to one side's format needs the
 * same change in the other.
 */
#include "game/replay/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Screen.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/replay/AttemptRecord.h"

namespace Tarvo {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by the value of `PointerPhase` when writing and turned back into it when reading, so the
// order must stay that of the enum. The words themselves are stored in replays.
constexpr const char* kPhases[] = {"down", "move", "up"};
constexpr int kKeys = Engine::kKeyCodeCount;

// The name stored for a key. The default case counts from `KeyCode::A`, so it needs the letters to
// stand together in alphabetical order: the key 15 places after A gives "P". A key that is not a
// letter needs a case of its own, or it would be named by whatever character its distance from A
// yields.
std::string KeyName(Engine::KeyCode p_key) {
    using Engine::KeyCode;
    switch (p_key) {
        case KeyCode::Escape: return "Escape";
        case KeyCode::Space: return "Space";
        case KeyCode::Return: return "Return";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Left: return "Left";
        case KeyCode::Right: return "Right";
        case KeyCode::Up: return "Up";
        case KeyCode::Down: return "Down";
        case KeyCode::PadLeft: return "PadLeft";
        case KeyCode::PadRight: return "PadRight";
        default:
            return std::string(1, static_cast<char>('A' + static_cast<int>(p_key) -
                                                    static_cast<int>(KeyCode::A)));
    }
}

// Searches through `KeyName` instead of keeping a second table, so reading and writing cannot
// disagree. The names must stay distinct, since the first match wins.
Engine::KeyCode KeyNamed(const std::string& p_name) {
    for (int key = 0; key < kKeys; ++key)
        if (p_name == KeyName(static_cast<Engine::KeyCode>(key)))
            return static_cast<Engine::KeyCode>(key);
    throw std::invalid_argument(
        "a key is not Escape, Space, Return, Tab, an arrow, a letter A to Z, PadLeft or PadRight");
}

// The profile as it is at the moment of the call. With no profile loaded it gives an empty object,
// which the caller can still parse.
std::string Profile() {
    const UserData* user = Game::User();
    return user ? Engine::Json::Write(*user) : std::string("{}");
}

Engine::PointerPhase PhaseNamed(const std::string& p_name) {
    for (int phase = 0; phase < 3; ++phase)
        if (p_name == kPhases[phase]) return static_cast<Engine::PointerPhase>(phase);
    throw std::invalid_argument("a pointer phase is not down, move or up");
}

// A whole number within [p_least, p_most]: an integer in the JSON, not a float to be cut.
int64_t Whole(const nlohmann::json& p_value, int64_t p_least, int64_t p_most, const char* p_what) {
    // The order of the tests matters. An unsigned value above the largest `int64_t` would wrap
    // when fetched as signed, 2^64 - 1 becoming -1, and could then seem to be in range, so it is
    // ruled out before the signed comparisons. A value written as 3.0 is a float in the JSON and
    // is refused too.
    const bool fits =
        p_value.is_number_integer() &&
        !(p_value.is_number_unsigned() &&
          p_value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
        p_value.get<int64_t>() >= p_least && p_value.get<int64_t>() <= p_most;
    if (!fits)
        throw std::invalid_argument(fmt::format("{} is not a whole number in range", p_what));
    return p_value.get<int64_t>();
}

int Whole(const nlohmann::json& p_value, int p_least, int p_most, const char* p_what) {
    // The explicit `int64_t` bounds select the wide overload; with plain ints this would call
    // itself. The cast back loses nothing, as the result lies between two ints.
    return static_cast<int>(Whole(p_value, int64_t{p_least}, int64_t{p_most}, p_what));
}

// A number a float holds.
float Finite(const nlohmann::json& p_value, const char* p_what) {
    // Anything that is not a number becomes NaN, and the negated comparison below is true for NaN,
    // so one test refuses both it and values too large. 1e39, for instance, is a valid double but
    // beyond a float's 3.4e38, and is stopped before the narrowing cast.
    const double value = p_value.is_number() ? p_value.get<double>() : NAN;
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        throw std::invalid_argument(fmt::format("{} is not a number a float holds", p_what));
    return static_cast<float>(value);
}

// The JSON form of a profile the game could have played from, or a fault naming what is not.
std::string Playable(const nlohmann::json& p_profile) {
    UserData profile;
    Engine::Json::Apply(p_profile.dump(), profile);
    // `KeepPlayable` reports what it had to correct, and one correction is enough to refuse the
    // profile. The corrected object is dropped: what is returned is the JSON as it was given.
    const std::vector<std::string> corrected = profile.KeepPlayable();
    if (!corrected.empty())
        throw std::invalid_argument("the profile holds what the game never makes: " +
                                    corrected.front());
    return p_profile.dump();
}

Replay::Start ReadStart(const nlohmann::json& p_line) {
    // Checked before the other fields, so that a replay of a later format is reported as such and
    // not as one with some field missing or wrong.
    const int version = Whole(p_line.at("replay"), 0, std::numeric_limits<int>::max(), "replay");
    if (version < 1 || version > Replay::kVersion)
        throw std::invalid_argument(fmt::format(
            "a replay of another format (this build reads 1 to {})", Replay::kVersion));
    Replay::Start start;
    start.build = p_line.at("build").get<std::string>();
    start.content = p_line.at("content").get<std::string>();
    // Not read through `Whole`, which stops at the largest `int64_t`: a seed may use all 64 bits.
    // A negative number is parsed as signed and so fails this test.
    if (!p_line.at("seed").is_number_unsigned())
        throw std::invalid_argument("seed is not a whole number of at least 0");
    start.seed = p_line.at("seed").get<uint64_t>();
    start.frameSeconds = Finite(p_line.at("frame_seconds"), "frame_seconds");
    start.screenWidth = Whole(p_line.at("screen").at(0), 1, 1 << 16, "the screen's width");
    start.screenHeight = Whole(p_line.at("screen").at(1), 1, 1 << 16, "the screen's height");
    if (!(start.frameSeconds > 0 && start.frameSeconds <= 1))
        throw std::invalid_argument("frame_seconds is not within 0 and 1");
    start.profile = Playable(p_line.at("profile"));
    start.heldLevel = Whole(p_line.at("held_level"), 0, 1000000, "held_level");
    return start;
}

int64_t Frame(const nlohmann::json& p_line) {
    // Frames count from 1, as 0 stands for the start line. The upper bound is tested separately to
    // give a message that names the limit.
    const int64_t frame =
        Whole(p_line.at("frame"), int64_t{1}, std::numeric_limits<int64_t>::max(), "frame");
    if (frame > Replay::kMaxFrames)
        throw std::invalid_argument(fmt::format(
            "frame {} is beyond the {} frames a recording reaches", frame, Replay::kMaxFrames));
    return frame;
}

Replay::Touch ReadTouch(const nlohmann::json& p_line) {
    // The array is finger, phase, x, y, in the order `RecordFrame` writes it. A finger's number
    // may be negative, and a position is not held to the screen's size.
    const nlohmann::json& touch = p_line.at("touch");
    Replay::Touch read;
    read.frame = Frame(p_line);
    read.event.id = Whole(touch.at(0), std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), "a touch's finger");
    read.event.phase = PhaseNamed(touch.at(1).get<std::string>());
    read.event.position = {Finite(touch.at(2), "a touch's x"), Finite(touch.at(3), "a touch's y")};
    return read;
}

Replay::Step ReadStep(const nlohmann::json& p_line) {
    Replay::Step step{Frame(p_line), Finite(p_line.at("dt"), "dt")};
    // Zero is accepted here, unlike in the start line, whose frame time must be above 0.
    if (!(step.seconds >= 0 && step.seconds <= 1))
        throw std::invalid_argument("dt is not within 0 and 1");
    return step;
}

Replay::Resize ReadResize(const nlohmann::json& p_line) {
    const nlohmann::json& screen = p_line.at("screen");
    return {Frame(p_line), Whole(screen.at(0), 1, 1 << 16, "the screen's width"),
            Whole(screen.at(1), 1, 1 << 16, "the screen's height")};
}

Replay::Key ReadKey(const nlohmann::json& p_line) {
    // The array is the key's name and then "down" or "up", as `RecordPlatform` writes it.
    const nlohmann::json& key = p_line.at("key");
    const std::string way = key.at(1).get<std::string>();
    if (way != "down" && way != "up") throw std::invalid_argument("a key goes neither down nor up");
    return {Frame(p_line), KeyNamed(key.at(0).get<std::string>()), way == "down"};
}

// Appends `p_item` to `p_items`, whose frames only go up.
template <class Item>
void Append(std::vector<Item>& p_items, const Item& p_item, const char* p_what) {
    // Equal frames are refused as well: the kinds stored through here are states that hold from a
    // frame on, so two for one frame would contradict each other. Touches and keys do not come
    // through here, because several of them can share a frame.
    if (!p_items.empty() && p_item.frame <= p_items.back().frame)
        throw std::invalid_argument(fmt::format("{} out of frame order", p_what));
    p_items.push_back(p_item);
}

Replay::Ending ReadEnding(const nlohmann::json& p_line) {
    Replay::Ending ending;
    ending.attempt = Whole(p_line.at("attempt"), 1, std::numeric_limits<int>::max(), "attempt");
    ending.frame = Frame(p_line);
    // Bounded by the frame read just above, so that line must come first: an attempt is decided no
    // later than the frame at which its profile had been saved.
    ending.decisionFrame = Whole(p_line.at("decided"), int64_t{1}, ending.frame, "decided");
    ending.ringAngle = Finite(p_line.at("ring"), "ring");
    ending.won = p_line.at("won").get<bool>();
    ending.percent = Whole(p_line.at("percent"), 0, 100, "percent");
    ending.profile = Playable(p_line.at("profile"));
    return ending;
}

// The frame of a line after one at `p_last`: a recording writes its lines in frame order,
// never far apart, so that a forged frame cannot make the playback run on for long.
int64_t FollowOn(int64_t p_last, int64_t p_frame) {
    // Equal frames pass, since one frame can write several lines. After a line at frame 100 the
    // next may be at most at 65636, which is 100 plus the gap of 65536; 65637 is refused.
    if (p_frame < p_last)
        throw std::invalid_argument(
            fmt::format("frame {} comes after frame {}, out of frame order", p_frame, p_last));
    if (p_frame - p_last > Replay::kMaxFrameGap)
        throw std::invalid_argument(fmt::format(
            "frame {} comes {} frames after the line before, more than a recording leaves "
            "between two lines ({})",
            p_frame, p_frame - p_last, Replay::kMaxFrameGap));
    return p_frame;
}

// The lines of a replay as stored: unpacked when compressed (gzip's magic bytes first), else
// as they are. Compressed data that stops short gives what it holds.
std::string Unpacked(std::string p_stored, const std::string& p_name) {
    // The choice goes by the bytes, not by the version, which is not known until the first line is
    // parsed. Plain lines cannot be mistaken for gzip, as a JSON object begins with a brace. Data
    // of fewer than two bytes is passed on as it is.
    if (p_stored.size() < 2 || uint8_t(p_stored[0]) != 0x1f || uint8_t(p_stored[1]) != 0x8b)
        return p_stored;
    // Zeroed because zlib looks at the allocator fields during initialisation, where null selects
    // its own allocator.
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)  // 16: the gzip format
        throw ReplayError(fmt::format("cannot unpack the replay {}", p_name));
    std::string lines;
    std::array<char, 1 << 16> buffer{};
    stream.next_in = reinterpret_cast<Bytef*>(p_stored.data());
    stream.avail_in = static_cast<uInt>(p_stored.size());
    int status = Z_OK;
    // One pass unpacks at most one buffer of 64 KiB. `Z_OK` means that there was progress and
    // perhaps more to come; any other status ends the loop and is judged after it.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        lines.append(buffer.data(), buffer.size() - stream.avail_out);
        // Tested on each pass and not at the end, so a small file that expands enormously is
        // dropped at most one buffer past the limit. The stream has no destructor, hence the
        // `inflateEnd` before the throw.
        if (lines.size() > Replay::kMaxBytes) {
            inflateEnd(&stream);
            throw ReplayError(fmt::format("the replay {} unpacks to more than the {} bytes a "
                                          "replay holds",
                                          p_name, Replay::kMaxBytes));
        }
        // Out of input before the end: a stream cut short, whose lines so far are whole but
        // perhaps the last.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_STREAM_END;
    }
    inflateEnd(&stream);
    // Corrupt data or a checksum that does not match refuses the whole replay, even if lines had
    // already been unpacked; a stream that merely stops short was turned into a normal end above.
    if (status != Z_STREAM_END)
        throw ReplayError(fmt::format("the replay {} is damaged: its compressed data {}", p_name,
                                      stream.msg ? stream.msg : "does not unpack"));
    return lines;
}

}  // namespace

Replay Replay::Load(const std::filesystem::path& p_file) {
    std::optional<std::string> text;
    try {
        // The limit here is on the stored size; `Unpacked` applies the same limit again to the
        // lines that come out.
        text = Engine::AtomicFile::Read(p_file, kMaxBytes);
    } catch (const std::filesystem::filesystem_error& e) {
        throw ReplayError(fmt::format("cannot read the replay {}: {}", p_file.string(), e.what()));
    }
    if (!text)
        throw ReplayError(fmt::format("cannot read the replay {}: no such file", p_file.string()));
    std::istringstream in(Unpacked(std::move(*text), p_file.string()));
    return Read(in, p_file.string());
}

Replay Replay::Read(std::istream& p_in, const std::string& p_name) {
    Replay replay;
    std::string text;
    int number = 0;
    int64_t lastFrame = 0;  // of the lines so far; the start's is 0
    // Captures the line number by reference, so a fault names the line being read when it is
    // raised.
    const auto fault = [&](const std::string& p_what) {
        return ReplayError(fmt::format("{}: line {}: {}", p_name, number, p_what));
    };
    while (std::getline(p_in, text)) {
        ++number;
        // Deeper than any line the writer makes: refused before the parse, whose document
        // is later written and walked a level at a time.
        if (!Engine::Json::NestedWithin(text, kMaxDepth))
            throw fault(fmt::format("arrays and objects nested more than {} deep", kMaxDepth));
        nlohmann::json line;
        try {
            line = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {
            // A last line without its line break that does not end its JSON is one a stopped
            // recording left unfinished; a number out of range is damage.
            if (number > 1 && p_in.eof() && dynamic_cast<const nlohmann::json::parse_error*>(&e)) {
                replay.cutLine = number;
                break;
            }
            throw fault(e.what());
        }
        try {
            // The start goes by its position, because it also has a "screen" field and would
            // otherwise pass for a resize. The rest go by the field that marks their kind. A line
            // with none of these is taken for an ending and fails there if it lacks an ending's
            // fields.
            if (number == 1) {
                replay.start = ReadStart(line);
            } else if (line.contains("touch")) {
                const Touch touch = ReadTouch(line);
                // Touches may share a frame, as with two fingers moving at once, and then keep the
                // order of their lines. Keys follow the same rule below.
                if (!replay.touches.empty() && touch.frame < replay.touches.back().frame)
                    throw std::invalid_argument("touches out of frame order");
                replay.touches.push_back(touch);
            } else if (line.contains("key")) {
                const Key key = ReadKey(line);
                if (!replay.keys.empty() && key.frame < replay.keys.back().frame)
                    throw std::invalid_argument("keys out of frame order");
                replay.keys.push_back(key);
            } else if (line.contains("paused")) {
                Append(replay.pauses, Pause{Frame(line), line.at("paused").get<bool>()}, "pauses");
            } else if (line.contains("dt")) {
                Append(replay.steps, ReadStep(line), "frame times");
            } else if (line.contains("screen")) {
                Append(replay.resizes, ReadResize(line), "screen sizes");
            } else {
                replay.endings.push_back(ReadEnding(line));
            }
            // The checks above compare lines of one kind; this one puts all kinds in a single
            // order. The start has no frame, so the first line after it is measured from 0.
            if (number > 1) lastFrame = FollowOn(lastFrame, Frame(line));
        } catch (const std::exception& e) {
            // The readers throw plain messages, and the JSON library throws its own for a missing
            // field or a wrong type. All of them become a `ReplayError` with the name and line
            // here.
            throw fault(e.what());
        }
    }
    // A failed read also ends the loop, and without this test it would look like a shorter replay.
    if (p_in.bad()) throw ReplayError(fmt::format("cannot read the replay {}", p_name));
    if (number == 0) throw ReplayError(fmt::format("{}: the replay is empty", p_name));
    return replay;
}

// `Read` accepts lines in frame order, so the last item of a list has its highest frame. The
// result is 0 for a replay that holds nothing but its start.
int64_t Replay::LastFrame() const {
    int64_t last = 0;
    if (!touches.empty()) last = std::max(last, touches.back().frame);
    if (!steps.empty()) last = std::max(last, steps.back().frame);
    if (!resizes.empty()) last = std::max(last, resizes.back().frame);
    if (!keys.empty()) last = std::max(last, keys.back().frame);
    if (!pauses.empty()) last = std::max(last, pauses.back().frame);
    for (const Ending& ending : endings) last = std::max(last, ending.frame);
    return last;
}

ReplayWriter::ReplayWriter(const std::filesystem::path& p_file, const Replay::Start& p_start)
    : _file(p_file),
      _seconds(p_start.frameSeconds),
      _width(p_start.screenWidth),
      _height(p_start.screenHeight) {
    // The time and size members already hold the start's values, so the first frame writes a line
    // for them just when they differ from the start line.
    _out = gzopen(p_file.c_str(), "wb");
    if (!_out) throw std::runtime_error(fmt::format("cannot write the replay {}", p_file.string()));
    Json start;
    start["replay"] = Replay::kVersion;
    start["build"] = p_start.build;
    start["content"] = p_start.content;
    start["seed"] = p_start.seed;
    start["frame_seconds"] = p_start.frameSeconds;
    start["screen"] = {p_start.screenWidth, p_start.screenHeight};
    start["profile"] = Json::parse(p_start.profile);
    start["held_level"] = p_start.heldLevel;
    const std::string first = start.dump() + '\n';
    // Written directly and not through `Write`, since the start belongs to no frame. `gzwrite`
    // returns 0 on an error.
    if (gzwrite(_out, first.data(), static_cast<unsigned>(first.size())) <= 0 ||
        gzflush(_out, Z_SYNC_FLUSH) != Z_OK) {
        // The destructor does not run when a constructor throws, so the file has to be closed
        // here.
        gzclose(_out);
        throw std::runtime_error(fmt::format("cannot write the replay {}", p_file.string()));
    }
    _bytes = first.size();
    // The key and pause states hook into the frame now, not from within one of its steps.
    static_cast<void>(Engine::KeyInput::GetKey(Engine::KeyCode::Escape));
    static_cast<void>(Engine::ApplicationPause::IsPaused());
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Both hooks capture `this`, which is why the writer cannot be copied and its destructor takes
    // them out again.
    _frameHook =
        runtime.AddStageHook(Engine::FrameStage::PlatformMessages, [this] { RecordFrame(); });
    _platformHook =
        runtime.AddStageHook(Engine::FrameStage::PointerEvents, [this] { RecordPlatform(); });
}

ReplayWriter::~ReplayWriter() {
    Finish();
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::Runtime::Current().RemoveStageHook(_frameHook);
    Engine::Runtime::Current().RemoveStageHook(_platformHook);
}

void ReplayWriter::Finish() {
    // Makes a second call do nothing, so the destructor can call this after the owner has.
    if (!_out) return;
    // The frame time again at the last frame run, so that a playback runs as many frames.
    const int64_t frame = Engine::Runtime::HasCurrent() ? Engine::Time::FrameCount() : 0;
    // If the last line was at frame 900 and the run reached 1000, a line at 1000 makes `LastFrame`
    // give 1000. Without a runtime the frame is 0 and no line is added.
    if (!_failed && frame > _lastFrame) {
        Json line;
        line["frame"] = frame;
        line["dt"] = _seconds;
        Write(line.dump() + '\n', frame);
    }
    // Closing writes out what zlib still holds, so it can fail although earlier writes succeeded.
    // The handle is gone either way and is cleared before anything else. The test of `_failed`
    // keeps a failure already logged from being logged twice.
    const bool closed = gzclose(_out) == Z_OK;
    _out = nullptr;
    if (!closed && !_failed) Stop("cannot write to it");
}

void ReplayWriter::RecordFrame() {
    if (_failed || !_out) return;
    const int64_t frame = Engine::Time::FrameCount();
    std::string lines;
    const auto add = [&](Json& p_line) {
        lines += p_line.dump();
        lines += '\n';
    };
    // Compared exactly, so a run at a steady frame time adds no lines here while the smallest
    // change is kept. The float survives the trip through JSON unchanged, as the library writes
    // enough digits to restore it.
    if (const float seconds = Engine::Time::UnscaledDeltaTime(); seconds != _seconds) {
        _seconds = seconds;
        Json line;
        line["frame"] = frame;
        line["dt"] = seconds;
        add(line);
    }
    if (Engine::Screen::Width() != _width || Engine::Screen::Height() != _height) {
        _width = Engine::Screen::Width();
        _height = Engine::Screen::Height();
        Json line;
        line["frame"] = frame;
        line["screen"] = {_width, _height};
        add(line);
    }
    // Reading the queue empties it, so each event is pushed back after it is noted. Without that
    // the game would get no pointer input while recording; pushing in the order taken keeps the
    // sequence.
    for (const Engine::PointerEvent& event : Engine::PointerInput::TakeAll()) {
        Json line;
        line["frame"] = frame;
        line["touch"] = {event.id, kPhases[static_cast<int>(event.phase)], event.position.x,
                         event.position.y};
        add(line);
        Engine::PointerInput::Push(event);
    }
    // With nothing else for long, the frame time again: the reader takes a long gap for a
    // forged frame.
    if (lines.empty() && frame - _lastFrame >= Replay::kMaxFrameGap) {
        Json line;
        line["frame"] = frame;
        line["dt"] = _seconds;
        add(line);
    }
    // An empty write must be skipped, because `gzwrite` returns 0 for it and `Write` would take
    // that for a failure.
    if (!lines.empty()) Write(lines, frame);
}

// Runs at the pointer step, once the platform step has settled this frame's key and pause states.
// Its lines follow those of `RecordFrame` and carry the same frame number.
void ReplayWriter::RecordPlatform() {
    if (_failed || !_out) return;
    const int64_t frame = Engine::Time::FrameCount();
    std::string lines;
    const auto add = [&](Engine::KeyCode p_key, bool p_pressed) {
        Json line;
        line["frame"] = frame;
        line["key"] = {KeyName(p_key), p_pressed ? "down" : "up"};
        lines += line.dump();
        lines += '\n';
    };
    for (int index = 0; index < kKeys; ++index) {
        const auto key = static_cast<Engine::KeyCode>(index);
        const bool down = Engine::KeyInput::GetKeyDown(key);
        const bool up = Engine::KeyInput::GetKeyUp(key);
        // Both in one frame: the order that leaves the key as it is now.
        const bool upFirst = down && up && Engine::KeyInput::GetKey(key);
        // A key that is down now was let go and pressed again, so "up" is written before "down";
        // one that is not down was tapped, so "down" comes first. In either case a playback ends
        // the frame with the key in the state it had here.
        if (up && upFirst) add(key, false);
        if (down) add(key, true);
        if (up && !upFirst) add(key, false);
    }
    // The pause state is noted when it changes, at most once a frame, as `Append` requires on
    // reading.
    if (const bool paused = Engine::ApplicationPause::IsPaused(); paused != _paused) {
        _paused = paused;
        Json line;
        line["frame"] = frame;
        line["paused"] = paused;
        lines += line.dump();
        lines += '\n';
    }
    if (!lines.empty()) Write(lines, frame);
}

void ReplayWriter::AttemptEnded(const AttemptRecord& p_record) {
    if (_failed || !_out) return;
    Json line;
    line["attempt"] = p_record.attempt;
    line["decided"] = p_record.decisionFrame;
    line["ring"] = p_record.ringAngle;
    line["frame"] = Engine::Time::FrameCount();
    line["won"] = p_record.won;
    line["percent"] = p_record.percent;
    // Parsed so that the profile is stored as an object and not as a quoted string, which is the
    // form `Playable` reads. It is taken from the live profile, so this must run after the
    // attempt's update and before anything else alters it.
    line["profile"] = Json::parse(Profile());
    Write(line.dump() + '\n', Engine::Time::FrameCount());
    Flush();
}

void ReplayWriter::Flush() {
    // The `Write` before this may have stopped the recording, in which case there is nothing more
    // to flush.
    if (!_failed && gzflush(_out, Z_SYNC_FLUSH) != Z_OK) Stop("cannot write to it");
}

void ReplayWriter::Write(const std::string& p_lines, int64_t p_frame) {
    if (p_frame > Replay::kMaxFrames)
        return Stop(fmt::format("it reaches frame {}, beyond the {} frames a replay holds", p_frame,
                                Replay::kMaxFrames));
    // Both bounds are tested before anything is written, so lines that would cross them are left
    // out whole and the file stays within what the reader accepts. The count is of uncompressed
    // bytes, the same measure `Unpacked` uses, and it also keeps the size within `unsigned` for
    // the call below.
    if (_bytes + p_lines.size() > Replay::kMaxBytes)
        return Stop(
            fmt::format("it would grow beyond the {} bytes a replay holds", Replay::kMaxBytes));
    const int written = gzwrite(_out, p_lines.data(), static_cast<unsigned>(p_lines.size()));
    _bytes += p_lines.size();
    _lastFrame = p_frame;
    if (written <= 0) Stop("cannot write to it");
}

// Leaves the file open, so that `Finish` can still close it and keep what was written before. The
// recording methods test `_failed` first and return, which is what limits the error to one
// message.
void ReplayWriter::Stop(const std::string& p_why) {
    _failed = true;
    Engine::Log::Error(
        fmt::format("Cannot write the replay {}: {}; nothing more of this run goes into it",
                    _file.string(), p_why));
}

}  // namespace Tarvo
