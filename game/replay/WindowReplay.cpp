/*
 * Records the windowed run to a file for as long as a writer exists. A null `_writer` is the one
 * sign that recording is off, whether it failed at the start or later.
 */
#include "game/replay/WindowReplay.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/replay/ReplayFolder.h"
#include "game/replay/ReplayStart.h"

namespace Tarvo {

namespace {

// Counts the new replay too, so NewFile keeps at most the four newest old ones, barring failed
// removals.
constexpr int kKeptReplays = 5;

}  // namespace

WindowReplay::WindowReplay(uint64_t seed) {
    const std::filesystem::path folder =
        std::filesystem::path(Engine::Application::PersistentDataPath()) / "replays";
    try {
        const std::filesystem::path file = ReplayFolder(folder, kKeptReplays).NewFile();
        _writer = std::make_unique<ReplayWriter>(file, StartOfReplay(seed, 1.0f / 60, 0));
        Engine::Log::Info(fmt::format("This run's replay goes to {}", file.string()));
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("No replay of this run is kept: {}", e.what()));
    }
}

void WindowReplay::AfterFrame() {
    if (!_writer) return;
    // The ending is handed over before Failed is asked, so a failure there stops recording in this
    // same frame.
    if (_watch.AfterFrame()) _writer->AttemptEnded(_watch.Finish());
    // The writer has said why; nothing more is recorded.
    if (_writer->Failed()) _writer.reset();
}

}  // namespace Tarvo
