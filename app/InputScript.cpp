/*
 * Turns the text of an input script into a list of steps, or into an InputScriptError that names
 * the file. ReadInputScript loads the whole file, cuts each line at its first '#', skips lines
 * left blank and hands the others to ReadStep, whose plain messages it wraps with the file and
 * line number. ReadStep splits the line into words, reads the frame, finds the step's name in
 * kCommands and checks the arguments that kind takes. Relative frames stay unresolved here,
 * because they depend on when earlier steps really run.
 */
#include "InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/backend/sdl/SdlEventInjector.h"
#include "engine/platform/AtomicFile.h"

namespace {

using Kind = InputScript::Kind;

// Frames a script may name: far beyond any run, short of overflowing a frame count.
constexpr int64_t kMostFrames = int64_t(1) << 40;

// A script is typed by hand; one this large is something else.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

// The whole word must be a decimal number from 0 to kMostFrames. "12x" fails because from_chars
// stops before the end, and a number too large for int64_t sets the error, as does the empty word
// that a lone "+" leaves.
std::optional<int64_t> Count(std::string_view word) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0 ||
        value > kMostFrames)
        return std::nullopt;
    return value;
}

// Both ends count, so 0 and 1 are accepted. "0.5px" is refused because stof uses 3 of its 5
// characters. NaN would pass both range comparisons, so isfinite is what stops it.
std::optional<float> Fraction(const std::string& word) {
    size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != word.size() || !std::isfinite(value) || value < 0 || value > 1) return std::nullopt;
    return value;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What follows the first `skip` words, without its outer blanks.
std::string RestAfter(std::string_view text, size_t skip) {
    size_t at = 0;
    // Each turn steps over blanks and then over one word. With skip 4, "+0 wait 600 active
    // Canvas/Game Over" gives "Canvas/Game Over": the blank inside the path survives, which
    // joining split words could not promise.
    for (size_t i = 0; i < skip; ++i) {
        at = text.find_first_not_of(" \t", at);
        at = text.find_first_of(" \t", at);
        if (at == std::string_view::npos) return "";
    }
    at = text.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) return "";
    // The '\r' is what getline leaves at the end of a line from a file with CRLF endings.
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(at, end - at + 1));
}

struct Command {
    std::string_view name;
    Kind kind;
};
constexpr Command kCommands[] = {
    {"down", Kind::Down},
    {"move", Kind::Move},
    {"up", Kind::Up},
    {"tap", Kind::Tap},
    {"key", Kind::Key},
    {"focus-lost", Kind::FocusLost},
    {"focus-gained", Kind::FocusGained},
    {"shot", Kind::Shot},
    {"bot", Kind::Bot},
    {"quit", Kind::Quit},
    {"wait", Kind::Wait},
};

// One line's step; throws a plain message, which the caller places in its file and line.
InputScript::Step ReadStep(std::string_view text) {
    const std::vector<std::string> words = Words(text);
    InputScript::Step step;
    // The text must hold at least one word, which the caller has checked; words[0] and its front()
    // rely on that.
    std::string_view frame = words[0];
    step.relative = frame.front() == '+';
    // from_chars takes no plus sign, so "+5" has to become "5" before it is counted.
    if (step.relative) frame.remove_prefix(1);
    const std::optional<int64_t> at = Count(frame);
    // "+0" is valid and means the same frame as the step before, while a plain "0" is not, since
    // frames count from 1.
    if (!at || (!step.relative && *at == 0))
        throw std::runtime_error(fmt::format(
            "'{}' is not a frame (a number from 1, or +N for N frames after the line before)",
            words[0]));
    step.frame = *at;
    if (words.size() < 2) throw std::runtime_error("a frame without a step");
    const std::string& name = words[1];
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (c.name == name) command = &c;
    if (!command) throw std::runtime_error(fmt::format("'{}' is not a step", name));
    step.kind = command->kind;
    // The frame and the name are not arguments. At least two words are known to exist here, so the
    // unsigned subtraction cannot wrap.
    const size_t arguments = words.size() - 2;
    // Has to run before a case reads words[2] or beyond, as it is what guarantees that those words
    // exist.
    auto expect = [&](size_t count, std::string_view what) {
        if (arguments != count) throw std::runtime_error(fmt::format("'{}' takes {}", name, what));
    };
    switch (step.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Tap: {
            expect(2, "a point: X Y, fractions of the window from its top-left corner");
            const std::optional<float> x = Fraction(words[2]);
            const std::optional<float> y = Fraction(words[3]);
            if (!x || !y)
                throw std::runtime_error(
                    fmt::format("'{} {}' is not a point of the window (two numbers from 0 to 1)",
                                words[2], words[3]));
            step.at = {*x, *y};
            break;
        }
        case Kind::Key:
            expect(1, "a key's name");
            // Checked while reading, so a misspelt key stops the script before its first step
            // rather than in the middle of a run.
            if (!Engine::SdlEventInjector::KnownKey(words[2]))
                throw std::runtime_error(fmt::format("'{}' names no key", words[2]));
            step.text = words[2];
            break;
        case Kind::Shot:
            expect(1, "a PNG file's name");
            step.text = words[2];
            break;
        case Kind::Bot:
            expect(1, "on or off");
            if (words[2] != "on" && words[2] != "off")
                throw std::runtime_error(fmt::format("'bot' takes on or off, not '{}'", words[2]));
            step.on = words[2] == "on";
            break;
        case Kind::Wait: {
            // A minimum rather than an exact count, because a path with blanks in it splits into
            // several words.
            if (arguments < 3) throw std::runtime_error("'wait' takes FRAMES active|inactive PATH");
            const std::optional<int64_t> budget = Count(words[2]);
            if (!budget || *budget == 0)
                throw std::runtime_error(
                    fmt::format("'{}' is not a number of frames to wait at most", words[2]));
            step.budget = *budget;
            if (words[3] != "active" && words[3] != "inactive")
                throw std::runtime_error(
                    fmt::format("'wait' waits for active or inactive, not '{}'", words[3]));
            step.on = words[3] == "active";
            // The four words skipped are the frame, "wait", the budget and the state.
            step.text = RestAfter(text, 4);
            break;
        }
        case Kind::FocusLost:
        case Kind::FocusGained:
        case Kind::Quit:
            expect(0, "nothing more");
            break;
    }
    return step;
}

}  // namespace

InputScript ReadInputScript(const std::filesystem::path& file) {
    // As the profile is read: a FIFO in its place is refused at once, not waited on.
    std::optional<std::string> whole;
    try {
        whole = Engine::AtomicFile::Read(file, kMaxScriptBytes);
    } catch (const std::filesystem::filesystem_error& e) {
        throw InputScriptError(
            fmt::format("cannot read the input script {}: {}", file.string(), e.what()));
    }
    if (!whole)
        throw InputScriptError(
            fmt::format("cannot read the input script {}: no such file", file.string()));
    std::istringstream in(std::move(*whole));
    InputScript script;
    script.file = file;
    int number = 0;
    int64_t lastFrame = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number matches the one an editor shows.
        ++number;
        std::string_view text = line;
        // Without a '#', find returns npos and substr keeps the whole line. The cut comes before
        // any parsing, so no argument can contain a '#'.
        text = text.substr(0, text.find('#'));
        if (Words(text).empty()) continue;
        try {
            InputScript::Step step = ReadStep(text);
            step.line = number;
            if (!step.relative) {
                if (step.frame < lastFrame)
                    throw std::runtime_error(
                        fmt::format("frame {} comes before the frame {} of a line above",
                                    step.frame, lastFrame));
                lastFrame = step.frame;
            }
            script.steps.push_back(std::move(step));
        } catch (const std::exception& e) {
            throw InputScriptError(
                fmt::format("input script {} line {}: {}", file.string(), number, e.what()));
        }
    }
    if (in.bad())
        throw InputScriptError(fmt::format("cannot read the input script {}", file.string()));
    return script;
}
