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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}
