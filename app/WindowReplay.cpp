/*
 * Opens a replay writer at construction and feeds it the ending of each attempt the watch reports.
 * A null writer means recording is off, and the game plays on.
 */
#include "WindowReplay.h"

#include <filesystem>

#include <fmt/format.h>

#include "ReplayRun.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/simulation/ReplayFolder.h"

namespace {

constexpr int kKeptReplays = 5;

}  // namespace

WindowReplay::WindowReplay(uint64_t seed) {
    const std::filesystem::path folder =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "replays";
    // A throw from here leaves the writer null, which AfterFrame checks first.
    try {
        const std::filesystem::path file = Tarvo::ReplayFolder(folder, kKeptReplays).NewFile();
        _writer = std::make_unique<Tarvo::ReplayWriter>(file, StartOfReplay(seed, 1.0f / 60, 0));
        Engine::Log::Info(fmt::format("This run's replay goes to {}", file.string()));
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("No replay of this run is kept: {}", e.what()));
    }
}

void WindowReplay::AfterFrame() {
    if (!_writer) return;
    // Finish is called only once the watch has reported an ending in this frame.
    if (_watch.AfterFrame()) _writer->AttemptEnded(_watch.Finish());
    // The writer has said why; nothing more is recorded.
    if (_writer->Failed()) _writer.reset();
}
