#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

FolderLockedError::FolderLockedError(const fs::path& p_folder)
    : std::runtime_error("the data folder " + p_folder.string() +
                         " is in use by another copy of the game"),
      m_folder(p_folder) {}

FolderLock::FolderLock(const fs::path& p_folder) {
    fs::create_directories(p_folder);
    const fs::path file = p_folder / kFileName;
    // Non-blocking and never a terminal: a FIFO or device put there must not hang the start.
    m_descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (m_descriptor < 0)
        throw fs::filesystem_error("cannot open the lock file", file,
                                   std::error_code(errno, std::generic_category()));
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(m_descriptor);
    if (error == EWOULDBLOCK) throw FolderLockedError(p_folder);
    throw fs::filesystem_error("cannot lock", file, std::error_code(error, std::generic_category()));
}

FolderLock::~FolderLock() {
    ::close(m_descriptor);  // the kernel drops the lock with the last descriptor
}

}  // namespace Engine
