// The standard trigger workload, timed frame by frame over the whole engine frame. Prints one
// line per size: RESULT engine=tarvo n=N frames=3600 mean_us=... median_us=... p99_us=...
// enters=... Sizes given as arguments (for profiling one of them) replace the standard ones.

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <numeric>
#include <string_view>
#include <vector>

#include "TriggerWorkload.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 3600;
constexpr int kLineCounts[] = {0, 50, 100, 200, 1000};

void Run(int lines) {
    // The order matters: the physics world is built on the runtime, and the scene is loaded before
    // the workload creates its objects in it. Each size gets fresh ones.
    Engine::Runtime runtime;
    Engine::PhysicsWorld physics(runtime);
    Engine::SceneManager::RegisterScene("Workload", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Workload");
    Bench::TriggerWorkload workload(physics, lines);

    // Two simulated seconds, untimed. Contacts begun here still count towards the printed enters.
    for (int i = 0; i < kWarmUpFrames; ++i) runtime.RunFrame(kFrameSeconds);
    // Sized up front, so storing a time never allocates between measured frames.
    std::vector<double> micros(kMeasuredFrames);
    for (double& us : micros) {
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrame(kFrameSeconds);
        us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                 .count();
    }

    std::sort(micros.begin(), micros.end());
    const double mean = std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
    // The mean of the two middle values, here indices 1799 and 1800; for an odd count both indices
    // are the same.
    const double median = (micros[(micros.size() - 1) / 2] + micros[micros.size() / 2]) / 2;
    // Nearest rank, rounded up: 3600 frames give rank 3564, index 3563, which leaves 36 samples
    // above it.
    const double p99 = micros[(micros.size() * 99 + 99) / 100 - 1];
    fmt::print(
        "RESULT engine=tarvo n={} frames={} mean_us={:.3f} median_us={:.3f} p99_us={:.3f} "
        "enters={}\n",
        lines, kMeasuredFrames, mean, median, p99, workload.Enters());
}

}  // namespace

int main(int argc, char** argv) {
#ifndef NDEBUG
    fmt::print(stderr, "trigger_workload: built without optimisation; use the release preset\n");
#endif
    std::vector<int> sizes(std::begin(kLineCounts), std::end(kLineCounts));
    if (argc > 1) sizes.clear();
    for (int i = 1; i < argc; ++i) {
        int lines = 0;
        const std::string_view arg = argv[i];
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), lines);
        // The whole argument must be a number that fits an int, so "50x" and an empty argument are
        // refused. Zero is allowed and times the ring alone.
        if (error != std::errc() || end != arg.data() + arg.size() || lines < 0) {
            fmt::print(stderr, "trigger_workload: not a number of lines: '{}'\n", arg);
            return 2;
        }
        sizes.push_back(lines);
    }
    // Runs start only once every argument has parsed, so a bad one ends the program before any
    // result is printed.
    for (int lines : sizes) Run(lines);
    return 0;
}
