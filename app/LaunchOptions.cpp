#include "LaunchOptions.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseLaunchOptions(int argc, char** argv, LaunchOptions& options) {
    CLI::App app{"Tarvo: turn the ring, break the lines of your colour."};
    app.add_flag("--headless", options.headless, "Run without a window, at a fixed time step");
    app.add_option("--frames", options.frames, "Stop after N frames (0: run until interrupted)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Frame time of headless runs, in seconds")
        ->check(CLI::Range(1e-4f, 1.0f));
    app.add_option("--seed", options.seed, "Seed of the random generator (default: the clock)");
    app.add_option("--data-dir", options.dataDir, "Folder for the profile and preferences");
    app.add_option("--lang", options.language, "Device language, e.g. en or fr");
    app.add_flag("--verbose", options.verbose, "Also print debug log lines");
    app.add_option("--window-width", options.windowWidth, "Window width in screen points")
        ->check(CLI::Range(64, 8192));
    app.add_option("--window-height", options.windowHeight, "Window height in screen points")
        ->check(CLI::Range(64, 8192));
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshotPath,
                                             "Save a frame of the window to this PNG file and exit")
                                  ->excludes("--headless");
    app.add_option("--screenshot-frame", options.screenshotFrame,
                   "Which frame --screenshot saves, counting from 1")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);
    CLI::Option* levels =
        app.add_option("--levels", options.levels, "Play N level attempts headless, then exit")
            ->check(CLI::PositiveNumber)
            ->needs("--headless");
    app.add_option("--bot", options.bot, "Who plays the --levels attempts")
        ->check(CLI::IsMember({"idle"}))
        ->needs(levels);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}
