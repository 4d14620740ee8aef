#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/replay/AttemptRecord.h"

namespace Tarvo {

/// The records of a run's attempts: each written as one JSON line to the report file (if any)
/// as it ends, and summed up in tables at the end.
class RunReport {
public:
    /// No file: the records are only kept.
    RunReport() = default;
    /// Writes to `p_file`, replacing it. Throws `std::runtime_error` naming the file when it
    /// cannot be opened.
    explicit RunReport(const std::filesystem::path& p_file);

    /// Throws `std::runtime_error` naming the file when the line cannot be written.
    void Add(const AttemptRecord& p_record);

    const std::vector<AttemptRecord>& Records() const { return _records; }

    /// A table by level (attempts, wins, mean percent and play time) with a line for all, and
    /// one of the lines balls died on, by pattern, most deaths first.
    std::string Tables() const;

private:
    std::filesystem::path _file;
    std::ofstream _out;
    std::vector<AttemptRecord> _records;
};

}  // namespace Tarvo
