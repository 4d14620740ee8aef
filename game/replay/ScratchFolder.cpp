#include "game/replay/ScratchFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>
#include <vector>

namespace Tarvo {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "tarvo-replay-";
constexpr const char* kLock = "lock";
// Taken under this name, and only then put in place, so that no one finds the lock free while
// it is being taken.
constexpr const char* kLockTaken = "lock.new";
// A folder without its lock is one being made, or one that a build before the lock left; the
// latter are old.
constexpr auto kUnlockedAge = std::chrono::hours(1);

[[noreturn]] void Fail(const std::string& p_what, const std::string& p_path, int p_error = errno) {
    throw std::system_error(p_error, std::generic_category(), p_what + " " + p_path);
}

// Whether the run that made `p_folder` is gone.
bool Left(const fs::path& p_folder) {
    const int lock = ::open((p_folder / kLock).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) {
        if (errno != ENOENT) return false;  // another user's, say
        std::error_code error;
        const auto changed = fs::last_write_time(p_folder, error);
        return !error && fs::file_time_type::clock::now() - changed > kUnlockedAge;
    }
    const bool free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return free;
}

}  // namespace

ScratchFolder::ScratchFolder() : ScratchFolder(fs::temp_directory_path()) {}

ScratchFolder::ScratchFolder(const fs::path& p_parent) {
    RemoveLeft(p_parent);
    std::string pattern = (p_parent / (std::string(kPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) Fail("cannot make", pattern);
    _path = pattern;
    const fs::path taken = fs::path(_path) / kLockTaken;
    _lock = ::open(taken.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool locked = _lock >= 0 && ::flock(_lock, LOCK_EX) == 0 &&
                        ::rename(taken.c_str(), (fs::path(_path) / kLock).c_str()) == 0;
    if (!locked) {
        const int error = errno;
        if (_lock >= 0) ::close(_lock);
        std::error_code ignored;
        fs::remove_all(_path, ignored);
        Fail("cannot lock", taken.string(), error);
    }
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
    // Let go only once it is gone, so no one else removes it meanwhile.
    if (_lock >= 0) ::close(_lock);
}

int ScratchFolder::RemoveLeft(const fs::path& p_parent) {
    std::error_code error;
    std::vector<fs::path> left;
    for (fs::directory_iterator entries(p_parent, error);
         !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code unknown;
        if (entries->path().filename().string().starts_with(kPrefix) &&
            entries->symlink_status(unknown).type() == fs::file_type::directory &&
            Left(entries->path()))
            left.push_back(entries->path());
    }
    int removed = 0;
    for (const fs::path& folder : left) {
        std::error_code failed;
        fs::remove_all(folder, failed);
        removed += failed ? 0 : 1;
    }
    return removed;
}

}  // namespace Tarvo
