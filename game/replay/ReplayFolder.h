#pragma once

#include <filesystem>

namespace Tarvo {

/// A folder that keeps the newest few replays of whole runs of the game, named
/// "session-N.replay" with N one more than the newest's, or the next number whose name nothing
/// else (a folder, a link) has taken. Past the largest N of 19 digits the kept replays are
/// numbered anew from 1. Other files in it are left alone.
class ReplayFolder {
public:
    ReplayFolder(std::filesystem::path p_folder, int p_kept)
        : _folder(std::move(p_folder)), _kept(p_kept) {}

    /// Makes the folder when it is missing and removes the oldest replays, so that with the
    /// new one it holds `p_kept`; returns the new one's path, where nothing is. Throws
    /// `std::filesystem::filesystem_error` when the folder cannot be made or read, or no free
    /// name is found.
    std::filesystem::path NewFile() const;

private:
    std::filesystem::path _folder;
    int _kept;
};

}  // namespace Tarvo
