/*
 * Remembers how far each level was taken and how often it was tried. Both public calls start at
 * `Loaded`, which fills the engine's `RecordsState` from disk when the path differs from the one
 * last loaded. `Record` then changes that state and has `Save` write the whole map back, while
 * `Of` only looks a level up.
 */
#include "game/data/LevelRecords.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace Tarvo {
namespace {

// Far beyond any real file: a bigger one is not ours.
constexpr size_t kMaxBytes = 1 << 20;

struct Level {
    int best = 0;
    int attempts = 0;
};

// Per engine, and read again when the data folder changes: each engine and each data folder
// start from their own file.
struct RecordsState {
    // Set once a path has been tried, even if its file was missing or damaged, so a bad file is
    // warned of once and not at every call.
    std::optional<std::filesystem::path> loadedFrom;
    std::map<int, Level> levels;
};

RecordsState& State() {
    return Engine::Runtime::Current().Extension<RecordsState>();
}

// The levels the file holds; throws on anything a save of ours cannot have written.
std::map<int, Level> Parse(const std::string& p_text) {
    const nlohmann::json file = nlohmann::json::parse(p_text);
    std::map<int, Level> levels;
    for (const auto& [key, entry] : file.at("levels").items()) {
        size_t used = 0;
        const int level = std::stoi(key, &used);
        const int best = entry.at("best").get<int>();
        const int attempts = entry.at("attempts").get<int>();
        // `stoi` stops at the first non-digit: "12x" gives 12 with `used` 2 against a size of 3,
        // and is refused. One bad entry throws away the whole file, not just itself.
        if (used != key.size() || level < 1 || best < 0 || best > 100 || attempts < 1)
            throw std::invalid_argument(fmt::format("level '{}' holds values out of range", key));
        levels[level] = {best, attempts};
    }
    return levels;
}

RecordsState& Loaded() {
    RecordsState& state = State();
    const std::filesystem::path path = LevelRecords::Path();
    if (state.loadedFrom == path) return state;
    state.loadedFrom = path;
    state.levels.clear();
    try {
        if (const std::optional<std::string> text = Engine::AtomicFile::Read(path, kMaxBytes))
            state.levels = Parse(*text);
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format(
            "Stats: {} cannot be read ({}); the best percentages and attempts start afresh",
            path.string(), e.what()));
        state.levels.clear();
    }
    return state;
}

void Save(const RecordsState& p_state) {
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [level, entry] : p_state.levels)
        levels[std::to_string(level)] = {{"best", entry.best}, {"attempts", entry.attempts}};
    // A failed write leaves the records in memory as they are, so the next `Record` writes them
    // again along with its own.
    try {
        Engine::AtomicFile::Write(LevelRecords::Path(), nlohmann::json{{"levels", levels}}.dump());
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Stats: {} cannot be written: {}",
                                         LevelRecords::Path().string(), e.what()));
    }
}

}  // namespace

std::filesystem::path LevelRecords::Path() {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / kFileName;
}

LevelRecords::Attempt LevelRecords::Record(int p_level, int p_percent) {
    RecordsState& state = Loaded();
    Level& level = state.levels[p_level];
    // Taken before `best` and `attempts` change. With best 40 after 2 attempts, 55 returns {55, 3,
    // true}; a first attempt at 55 returns {55, 1, false}.
    const bool beaten = level.attempts > 0 && p_percent > level.best;
    level.best = std::max(level.best, std::clamp(p_percent, 0, 100));
    ++level.attempts;
    Save(state);
    return {level.best, level.attempts, beaten};
}

LevelRecords::Attempt LevelRecords::Of(int p_level) {
    const RecordsState& state = Loaded();
    // `find` rather than `[]`, which would add an entry with 0 attempts that `Parse` refuses once
    // saved.
    const auto found = state.levels.find(p_level);
    if (found == state.levels.end()) return {};
    return {found->second.best, found->second.attempts, false};
}

}  // namespace Tarvo
