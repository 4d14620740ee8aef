// What a player waits for in a window, timed on whole `tarvo` processes (SDL's offscreen
// driver unless SDL_VIDEODRIVER says otherwise):
//   ExecToFirstMenuFrame: from the exec to the game's "Menu first shown" debug line, which it
//     writes once the first frame of the game scene's menu has been presented; a fresh process
//     each repetition, after one to warm the file cache.
//   RetryTapToNewLevel: the game's own measure, from the tap on the restart button to the
//     first presented frame of the level it reloads ("Retry shown N ms after the restart
//     tap"), in one process whose idle bot loses every level and taps restart; the first
//     retry warms up.
// Each repetition is one run or one retry; the figures are their medians. Run it from a
// release build, pinned as you mean to compare (taskset -c 0,1): the game inherits the pinning.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kMenuShown = "Menu first shown";
constexpr std::string_view kRetryShown = "Retry shown ";
constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kRepetitions = 11;

// A running game whose log lines are read as they come.
class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& options) {
        std::vector<std::string> args = {TARVO_EXECUTABLE};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--seed", "1", "--data-dir", m_data.string(), "--verbose"});
        std::filesystem::create_directories(m_data);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        start = Clock::now();
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        m_out = ends[0];
    }
    ~GameProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        if (m_out >= 0) close(m_out);
        std::error_code ignored;
        std::filesystem::remove_all(m_data, ignored);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next whole line holding `text`, and when it came; nothing when the game ended or
    // was silent about it for a minute.
    std::optional<std::pair<std::string, Clock::time_point>> Await(std::string_view text) {
        const Clock::time_point deadline = Clock::now() + kPatience;
        while (m_pid > 0) {
            for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                if (line.find(text) != std::string::npos)
                    return std::make_pair(std::move(line), m_readAt);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd ready{m_out, POLLIN, 0};
            if (poll(&ready, 1, int(left.count())) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            m_readAt = Clock::now();
            m_pending.append(buffer, size_t(n));
        }
        return std::nullopt;
    }

    Clock::time_point start;

private:
    std::filesystem::path m_data = std::filesystem::temp_directory_path() /
                                   ("tarvo-shown-" + std::to_string(getpid()) + "-" +
                                    std::to_string(Clock::now().time_since_epoch().count()));
    pid_t m_pid = 0;
    int m_out = -1;
    std::string m_pending;
    Clock::time_point m_readAt{};
};

std::vector<std::string> Window(int width, int height) {
    return {"--window-width", std::to_string(width), "--window-height", std::to_string(height)};
}

std::optional<double> MenuShownMs(int width, int height) {
    GameProcess game(Window(width, height));
    const auto shown = game.Await(kMenuShown);
    if (!shown) return std::nullopt;
    return std::chrono::duration<double, std::milli>(shown->second - game.start).count();
}

void ExecToFirstMenuFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    static bool warm = false;
    if (!warm && !MenuShownMs(width, height)) {
        state.SkipWithError("the game did not show its menu");
        return;
    }
    warm = true;
    for (auto _ : state) {
        const std::optional<double> ms = MenuShownMs(width, height);
        if (!ms) {
            state.SkipWithError("the game did not show its menu");
            return;
        }
        state.SetIterationTime(*ms / 1000);
    }
}
BENCHMARK(ExecToFirstMenuFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The interval the game logged for its next retry, in milliseconds.
std::optional<double> NextRetryMs(GameProcess& game) {
    const auto line = game.Await(kRetryShown);
    if (!line) return std::nullopt;
    const std::string& text = line->first;
    return std::strtod(text.c_str() + text.find(kRetryShown) + kRetryShown.size(), nullptr);
}

void RetryTapToNewLevel(benchmark::State& state) {
    static std::unique_ptr<GameProcess> game;
    if (!game) {
        game = std::make_unique<GameProcess>(std::vector<std::string>{
            "--window-width", "540", "--window-height", "960", "--bot", "idle"});
        if (!NextRetryMs(*game)) {
            state.SkipWithError("the game logged no retry");
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<double> ms = NextRetryMs(*game);
        if (!ms) {
            state.SkipWithError("the game logged no retry");
            return;
        }
        state.SetIterationTime(*ms / 1000);
    }
}
BENCHMARK(RetryTapToNewLevel)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
