#pragma once

#include <filesystem>

namespace Tarvo {

/// What the end panels tell a player after an attempt: the best percentage reached on each level
/// and the attempts on it. Kept in `stats.json` in the data folder, a file of its own written
/// the way the profile is (never in the profile): a missing file starts empty, a damaged one
/// starts afresh with a warning, and a write that fails is warned of while play goes on. Read
/// at the first use in each engine and data folder; main thread only.
class LevelRecords {
public:
    static constexpr const char* kFileName = "stats.json";

    /// One attempt at a level as the records stand after it.
    struct Attempt {
        int best = 0;      // per cent, this attempt's included
        int attempts = 0;  // this one included
        /// A best of an earlier attempt was beaten.
        bool newBest = false;
    };

    LevelRecords() = delete;

    /// Counts an attempt at `p_level` that reached `p_percent` (0..100) and saves the records.
    static Attempt Record(int p_level, int p_percent);
    /// The records of a level so far; attempts 0 when it was never played.
    static Attempt Of(int p_level);

    static std::filesystem::path Path();
};

}  // namespace Tarvo
