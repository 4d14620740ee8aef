#pragma once

#include <filesystem>
#include <vector>

#include "tools/flashcheck/FlashCount.h"

namespace FlashCheck {

/// The PNG files of a folder, in the order of their names.
std::vector<std::filesystem::path> FramesIn(const std::filesystem::path& folder);

/// Reads the frames into a counter of cells of `block` pixels; throws with the file's name
/// when one cannot be read or its size differs from the first's.
FlashCounter CountFlashes(const std::vector<std::filesystem::path>& frames, int block,
                          Limits limits = {});

/// The report: for each second, its worst window; then the verdict. Returns the exit status
/// (1 when a window fails, naming the worst).
int Report(const FlashCounter& counter, int fps, std::ostream& out);

}  // namespace FlashCheck
