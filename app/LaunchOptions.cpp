/*
 * Fills a LaunchOptions from the command line with CLI11. Options are bound to fields, so parsing
 * writes straight into them and an option left out keeps the field's default. Limits and simple
 * conflicts are declared beside each option; rules that hinge on a combination are checked after
 * parsing and throw the same kind of error, so both leave through app.exit. Last come the fields
 * that depend on which options were given.
 */
#include "LaunchOptions.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <CLI/CLI.hpp>

namespace {

// "top,bottom,left,right" in points, each a finite number of at least 0.
std::string ReadInsets(const std::string& text, Engine::Screen::Insets& insets) {
    // Starts with one empty part, so three commas make four parts. "10,,0,0" passes the count with
    // an empty second part, which the number check then refuses.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    if (parts.size() != 4) return "needs four numbers: top,bottom,left,right";
    // Follows the order of the text: "44,34,0,0" sets top to 44, bottom to 34 and both sides to 0.
    float* edges[] = {&insets.top, &insets.bottom, &insets.left, &insets.right};
    for (size_t i = 0; i < 4; ++i) {
        size_t used = 0;
        try {
            *edges[i] = std::stof(parts[i], &used);
        } catch (const std::exception&) {
            // Sends a text that stof cannot read, or whose value is out of range, into the same
            // refusal as the other bad numbers.
            used = 0;
        }
        // "10pt" is refused because stof uses only 2 of its 4 characters. The edge is already
        // stored by now, so a refusal can leave insets partly changed; the caller answers it by
        // ending the parse with an error.
        if (used == 0 || used != parts[i].size() || !std::isfinite(*edges[i]) || *edges[i] < 0)
            return "'" + parts[i] + "' is not a number of points of at least 0";
    }
    return "";
}

}  // namespace

// The order of declarations matters: needs and excludes given by name look the option up at once,
// so "--headless" has to be added before the options that name it, and "--replay-out" before
// "--replay".
std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& options) {
    CLI::App app{"Tarvo: turn the ring, break the lines of your colour."};
    app.set_version_flag("--version", std::string("tarvo ") + TARVO_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, at a fixed time step");
    app.add_option("--frames", options.frames, "Stop after N frames (0: run until interrupted)")
        ->check(CLI::NonNegativeNumber);
    // The handle is kept because the value alone cannot tell whether the option was given: "--dt"
    // may repeat the default.
    CLI::Option* dt =
        app.add_option("--dt", options.dt,
                       "Frame time in seconds; with a window, a fixed step for repeatable pictures")
            ->check(CLI::Range(1e-4f, 1.0f));
    app.add_option("--seed", options.seed, "Seed of the random generator (default: the clock)");
    app.add_option("--data-dir", options.dataDir, "Folder for the profile and preferences");
    app.add_option("--lang", options.language, "Device language, e.g. en or fr");
    app.add_option("--reduced-motion", options.reducedMotion,
                   "No camera shake, flash or distortion: on, off, or as the desktop asks "
                   "(system), for this run")
        ->check(CLI::IsMember({"off", "on", "system"}));
    app.add_flag("--verbose", options.verbose, "Also print debug log lines");
    CLI::Option* windowWidth =
        app.add_option("--window-width", options.windowWidth, "Window width in screen points")
            ->check(CLI::Range(64, 8192));
    CLI::Option* windowHeight =
        app.add_option("--window-height", options.windowHeight, "Window height in screen points")
            ->check(CLI::Range(64, 8192));
    app.add_option_function<std::string>(
           "--safe-area",
           [&options](const std::string& text) {
               // ReadInsets returns an empty text on success; anything else becomes a
               // ValidationError, which CLI11 reports like its own checks.
               if (std::string fault = ReadInsets(text, options.safeAreaInsets); !fault.empty())
                   throw CLI::ValidationError("--safe-area", fault);
           },
           "Simulate a phone's notch and bars: bands of TOP,BOTTOM,LEFT,RIGHT points along the "
           "edges are not safe")
        ->type_name("TOP,BOTTOM,LEFT,RIGHT");
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshotPath,
                                             "Save a frame of the window to this PNG file and exit")
                                  ->excludes("--headless");
    app.add_option("--screenshot-frame", options.screenshotFrame,
                   "Which frame --screenshot saves, counting from 1")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);
    app.add_option("--frames-dir", options.framesDir,
                   "Save every frame of the window to this folder as PNG files")
        ->excludes("--headless");
    app.add_option("--audio-out", options.audioOut,
                   "Write the whole run's sound mix to this WAV file (48 kHz stereo)")
        ->needs("--headless");
    CLI::Option* levels =
        app.add_option("--levels", options.levels, "Play N level attempts headless, then exit")
            ->check(CLI::PositiveNumber);
    CLI::Option* bot =
        app.add_option("--bot", options.bot,
                       "Who plays the --levels attempts, or starts each level in a window")
            ->check(CLI::IsMember({"idle", "greedy", "oracle"}));
    app.add_flag("--bot-keys", options.botKeys,
                 "The greedy and oracle bots play with the arrow keys (a press starts each "
                 "level, the keys' speed turns the ring) rather than a finger")
        ->needs(bot);
    app.add_option("--reaction-ms", options.reactionMs,
                   "greedy bot: how late it sees what happens, in milliseconds")
        ->check(CLI::Range(0.0f, 5000.0f));
    app.add_option("--max-deg-per-s", options.maxDegreesPerSecond,
                   "greedy and oracle bots: the fastest they turn the ring, degrees per second")
        ->check(CLI::Range(1.0f, 1e6f));
    app.add_option("--continue-rate", options.continueRate,
                   "Bots: the share of continue offers they take (0 to 1); otherwise they restart")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--level", options.level,
                   "Play every --levels attempt at this level, from the starting difficulty")
        ->check(CLI::Range(1, 1000000))
        ->needs(levels);
    app.add_option("--report", options.reportPath,
                   "Write one JSON line per attempt of --levels to this file")
        ->needs(levels);
    app.add_option("--replay-out", options.replayOut,
                   "Write the --levels run's replay (its pointer events by frame) to this folder")
        ->needs(levels);
    // A replay brings its own seed and frame time, and its own input in place of a bot, so options
    // that would set these are refused. CLI11 applies an exclusion both ways, whichever option
    // comes first on the command line.
    CLI::Option* replay =
        app.add_option("--replay", options.replayPath,
                       "Play a replay back, headless or in the window, and check that each "
                       "attempt ends as recorded (--levels N: only the first N)")
            ->excludes(bot)
            ->excludes("--seed")
            ->excludes(dt)
            ->excludes("--replay-out");
    CLI::Option* platform =
        app.add_option("--platform", options.platform,
                       "desktop, or android-sim: a simulated phone whose publisher shows adverts")
            ->check(CLI::IsMember({"desktop", "android-sim"}));
    // The three options differ only in name, field and wording. The tuple holds a pointer, so that
    // *answer binds the field in options itself and not a copy that would be gone after the loop.
    for (auto [name, answer, what] :
         {std::tuple{"--sim-inters", &options.simInters, "interstitial"},
          std::tuple{"--sim-video", &options.simVideo, "rewarded video"},
          std::tuple{"--sim-rate", &options.simRate, "rating prompt"}})
        app.add_option(
               name, *answer,
               std::string("android-sim: whether an ") + what + " is ready: yes, no, random")
            ->check(CLI::IsMember({"yes", "no", "random"}))
            ->needs(platform);
    app.add_option("--input-script", options.inputScript,
                   "Play this script of pointer, key and focus input in the window, frame by "
                   "frame, as the mouse and the window manager give it")
        ->excludes("--headless")
        ->excludes(replay);
    try {
        app.parse(argc, argv);
        // A plain needs(levels) on "--bot" would be too strict, since in a window a bot may play
        // without "--levels".
        if (options.headless && bot->count() && !levels->count())
            throw CLI::ValidationError("--bot", "a headless run needs --levels to play");
        // With a replay, "--levels" limits how many recorded attempts are played, which works in a
        // window too.
        if (levels->count() && !options.headless && !replay->count())
            throw CLI::ValidationError("--levels", "needs --headless, or a --replay to play");
    } catch (const CLI::ParseError& e) {
        // Help and the version arrive here as well, since CLI11 throws for them; exit prints the
        // text and returns 0 for those and another code for an error.
        return app.exit(e);
    }
    // Counts are meaningful only after parse. Giving "--dt" fixes the step even when its value
    // equals the default.
    options.fixedStep = dt->count() > 0;
    options.windowSizeGiven = windowWidth->count() > 0 || windowHeight->count() > 0;
    // The default cannot sit in the field itself, because an empty bot has a meaning in a window.
    // It also stays empty for a replay, where the recording plays.
    if (options.levels > 0 && options.bot.empty() && options.replayPath.empty())
        options.bot = "idle";
    return std::nullopt;
}
