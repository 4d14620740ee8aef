#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "LaunchOptions.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace {

std::atomic<bool> g_interrupted = false;

void OnInterrupt(int) { g_interrupted = true; }

constexpr const char* kStartScene = "Start";

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = ParseLaunchOptions(argc, argv, options)) return *exitCode;

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>(
        options.verbose ? Engine::LogLevel::Debug : Engine::LogLevel::Info));
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    uint64_t seed = options.seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::InitState(seed);
    if (!options.dataDir.empty()) Engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.language.empty()) Engine::Application::SetSystemLanguage(options.language);

    if (!options.headless)
        Engine::Log::Info("No window backend in this build yet; running headless");

    Engine::Runtime runtime;
    Engine::HeadlessBackend backend(runtime, options.dt);
    Engine::SceneManager::RegisterScene(kStartScene, [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene(kStartScene);

    Engine::Log::Info(fmt::format("Headless run: seed {}, frame time {:.4f} s, data folder {}, language {}",
                                  seed, options.dt, Engine::Application::PersistentDataPath(),
                                  Engine::Application::SystemLanguage()));
    auto wallStart = std::chrono::steady_clock::now();
    int64_t frames = 0;
    while (!g_interrupted && (options.frames == 0 || frames < options.frames)) {
        backend.RunFrames(1);
        ++frames;
    }
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    Engine::Log::Info(fmt::format("Ran {} frames ({:.2f} s of game time) in {:.1f} ms; scene '{}', {} objects",
                                  frames, Engine::Time::Clock(), wallMs,
                                  Engine::SceneManager::ActiveScene().Name(),
                                  runtime.Objects().size()));
    return 0;
}
