#pragma once

#include <filesystem>
#include <string>

namespace Tarvo {

/// A SHA-256, in hex, of every file under `p_folder` (the designer data) that the game reads:
/// their paths relative to it, in order, and their bytes. Two builds whose data hash alike play
/// alike. Throws
/// `std::runtime_error` naming a file that cannot be read.
std::string ContentHash(const std::filesystem::path& p_folder);

}  // namespace Tarvo
