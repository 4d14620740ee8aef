// Start-up of the game as a player meets it: from the exec of `tarvo` to its first frame,
// shown in a window (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise; the game
// waits for the GPU on that frame) or run headless. Each case runs once to warm the file
// cache, then `--runs N` times (11 unless given), a window's runs taking turns with those of
// the trivial window (`trivial_window`: an SDL window with a GL ES 3 context that clears and
// presents frames) at the same size; it prints
//   RESULT startup=trivial width=W height=H ms=... min_ms=... exit_ms=... rss_mib=...
//   RESULT startup=window width=W height=H ms=... min_ms=... exit_ms=... rss_mib=... ratio=...
//       rss_ratio=...
//   RESULT startup=headless ms=... min_ms=... exit_ms=... rss_mib=...
// ms is the median time to the "First frame" log line, min_ms the fastest, exit_ms the median
// time to the process's exit, rss_mib the median peak resident memory of a run of two frames,
// ratio and rss_ratio the window's against the trivial window's. Run it from a release build,
// pinned as you mean to compare (taskset -c 0,1): the programs inherit the pinning.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* name;
    int width;  // 0: headless
    int height;
    bool trivial = false;  // the trivial window rather than the game
};

constexpr Case kCases[] = {{"window", 540, 960}, {"window", 1080, 1920}, {"headless", 0, 0}};

struct Timing {
    double firstFrameMs;
    double exitMs;
    double rssMib;  // peak
};

struct Figures {
    std::vector<double> first, exit, rss;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return (values[(n - 1) / 2] + values[n / 2]) / 2;
}

// One run of the game; nothing when it could not start, exited with an error or never said
// that its first frame was done.
std::optional<Timing> RunOnce(const Case& c, const std::filesystem::path& data) {
    std::vector<std::string> args = {TARVO_EXECUTABLE, "--frames", "2", "--seed", "1",
                                     "--data-dir", data.string()};
    if (c.trivial) {
        args = {TRIVIAL_WINDOW_EXECUTABLE, std::to_string(c.width), std::to_string(c.height), "2"};
    } else if (c.width == 0) {
        args.push_back("--headless");
    } else {
        args.insert(args.end(), {"--window-width", std::to_string(c.width), "--window-height",
                                 std::to_string(c.height)});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::optional<double> firstFrame;
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, size_t(n));
        if (!firstFrame && output.find("First frame") != std::string::npos)
            firstFrame = MsSince(start);
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double exitMs = MsSince(start);
    if (!firstFrame || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fmt::print(stderr, "startup_time: a run did not show its first frame:\n{}\n", output);
        return std::nullopt;
    }
    return Timing{*firstFrame, exitMs, double(usage.ru_maxrss) / 1024};  // ru_maxrss: KiB
}

void Print(const Case& c, const Figures& f, const Figures* trivial) {
    const std::string size =
        c.width ? fmt::format(" width={} height={}", c.width, c.height) : std::string();
    const std::string ratios =
        trivial ? fmt::format(" ratio={:.2f} rss_ratio={:.2f}", Median(f.first) / Median(trivial->first),
                              Median(f.rss) / Median(trivial->rss))
                : std::string();
    fmt::print("RESULT startup={}{} ms={:.1f} min_ms={:.1f} exit_ms={:.1f} rss_mib={:.1f}{}\n",
               c.name, size, Median(f.first), *std::min_element(f.first.begin(), f.first.end()),
               Median(f.exit), Median(f.rss), ratios);
    std::fflush(stdout);
}

// The case's runs, and for a window those of the trivial window at its size taking turns.
bool Measure(const Case& c, int runs, const std::filesystem::path& data) {
    const Case trivial{"trivial", c.width, c.height, true};
    Figures game, floor;
    for (int i = 0; i <= runs; ++i)
        for (const Case* run : {&c, c.width ? &trivial : nullptr}) {
            if (!run) continue;
            const std::optional<Timing> t = RunOnce(*run, data);
            if (!t) return false;
            if (i == 0) continue;  // the warm-up
            Figures& into = run == &c ? game : floor;
            into.first.push_back(t->firstFrameMs);
            into.exit.push_back(t->exitMs);
            into.rss.push_back(t->rssMib);
        }
    if (c.width) Print(trivial, floor, nullptr);
    Print(c, game, c.width ? &floor : nullptr);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 11;
    if (argc == 3 && std::string_view(argv[1]) == "--runs") {
        const std::string_view text = argv[2];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runs);
        if (error != std::errc() || end != text.data() + text.size() || runs < 1) argc = 0;
    }
    if (argc != 1 && argc != 3) {
        fmt::print(stderr, "usage: startup_time [--runs N]\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("tarvo-startup-{}", getpid());
    std::filesystem::create_directories(data);
    int status = 0;
    for (const Case& c : kCases)
        if (!Measure(c, runs, data)) status = 1;
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
