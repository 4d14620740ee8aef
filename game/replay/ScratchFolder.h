#pragma once

#include <filesystem>
#include <string>

namespace Tarvo {

/// A folder of its own under the system's temporary folder, removed with what it holds when
/// this goes: where a replay's profiles are saved, so that playing one never touches the
/// player's. It holds a lock on a file in it while it lives, which the system lets go however
/// the process ends, so the folders that runs killed on the way left are found and removed when
/// the next one is made. Throws `std::system_error` when it cannot be made.
class ScratchFolder {
public:
    ScratchFolder();
    /// Under `p_parent` instead, where the left folders are looked for too.
    explicit ScratchFolder(const std::filesystem::path& p_parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return _path; }

    /// Removes the folders under `p_parent` whose runs are gone; returns how many went.
    static int RemoveLeft(const std::filesystem::path& p_parent);

private:
    std::string _path;
    int _lock = -1;  // descriptor of the locked file, owned
};

}  // namespace Tarvo
