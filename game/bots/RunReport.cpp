/*
 * Keeps each attempt's record in memory and, when a file is open, appends it there as a line of
 * JSON. The tables are worked out afresh from the kept records at each call, so they do not depend
 * on the file and can be asked for in the middle of a run.
 */
#include "game/bots/RunReport.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"

namespace Tarvo {
namespace {

// Running totals for one row of the table; the means are taken only when the row is printed.
struct Sums {
    int attempts = 0;
    int wins = 0;
    double percent = 0;
    double seconds = 0;

    void Add(const AttemptRecord& p_record) {
        ++attempts;
        wins += p_record.won ? 1 : 0;
        percent += p_record.percent;
        seconds += p_record.playSeconds;
    }
    // Needs at least one attempt, as it divides by their count. `Tables` makes a `Sums` only when
    // it has a record to add. 3 wins in 8 attempts print as 37.5.
    std::string Row(const std::string& p_label) const {
        return fmt::format("{:>6} {:>9} {:>6} {:>6.1f} {:>7.1f} {:>7.1f}\n", p_label, attempts,
                           wins, 100.0 * wins / attempts, percent / attempts, seconds / attempts);
    }
};

}  // namespace

RunReport::RunReport(const std::filesystem::path& p_file) : _file(p_file) {
    _out.open(p_file, std::ios::binary | std::ios::trunc);
    if (!_out) throw std::runtime_error(fmt::format("cannot write the report {}", p_file.string()));
}

void RunReport::Add(const AttemptRecord& p_record) {
    // Kept before the write, so a record whose line fails is still in `Records` and the tables.
    _records.push_back(p_record);
    // A report made without a file never opens the stream.
    if (!_out.is_open()) return;
    _out << p_record.Json() << '\n';
    // Flushed line by line, so finished attempts are out of the stream's buffer if the run breaks
    // off, and a failed write shows here rather than at a later record.
    _out.flush();
    if (!_out) throw std::runtime_error(fmt::format("cannot write the report {}", _file.string()));
}

std::string RunReport::Tables() const {
    if (_records.empty()) return "No attempt was played.\n";
    std::map<int, Sums> byLevel;
    Sums all;
    // (pattern, shape, type) -> deaths
    std::map<std::tuple<int, LaserShape, int>, int> deaths;
    for (const AttemptRecord& record : _records) {
        byLevel[record.level].Add(record);
        all.Add(record);
        if (record.death)
            ++deaths[{record.death->pattern, record.death->shape, record.death->type}];
    }
    std::string text = fmt::format("{:>6} {:>9} {:>6} {:>6} {:>7} {:>7}\n", "Level", "Attempts",
                                   "Won", "Win %", "Mean %", "Play s");
    for (const auto& [level, sums] : byLevel) text += sums.Row(std::to_string(level));
    text += all.Row("All");
    if (deaths.empty()) return text;
    // A map stays ordered by its key, so the counts are copied out to be sorted.
    std::vector<std::pair<std::tuple<int, LaserShape, int>, int>> sorted(deaths.begin(),
                                                                         deaths.end());
    // Stable, so lines with equal deaths keep the map's order: by pattern, then shape, then type.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    text += fmt::format("\n{:>6} {:>7} {:>6} {:>4}\n", "Deaths", "Pattern", "Line", "Type");
    for (const auto& [line, count] : sorted) {
        const auto& [pattern, shape, type] = line;
        text += fmt::format("{:>6} {:>7} {:>6} {:>4}\n", count, pattern,
                            Engine::EnumNames<LaserShape>::names[static_cast<size_t>(shape)], type);
    }
    return text;
}

}  // namespace Tarvo
