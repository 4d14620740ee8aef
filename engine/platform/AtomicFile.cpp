#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Temporary files are named after their target, so each target's leftovers can be found.
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kUniqueSuffix = "XXXXXX";

[[noreturn]] void Fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes the descriptor however the operation ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    /// Closes now, so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

void WriteAll(int fd, std::string_view text, const fs::path& path) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) Fail("cannot write", path, written < 0 ? errno : EIO);
        text.remove_prefix(static_cast<size_t>(written));
    }
}

void SyncFolder(const fs::path& folder) {
    Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new content is whole in either case; this only decides whether a power cut right
    // now may bring the previous one back.
    if (handle.Get() >= 0) ::fsync(handle.Get());
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    return name.size() == target.size() + kTemporaryMarker.size() + kUniqueSuffix.size() &&
           name.starts_with(target) &&
           name.compare(target.size(), kTemporaryMarker.size(), kTemporaryMarker) == 0;
}

}  // namespace

std::optional<std::string> AtomicFile::Read(const fs::path& p_path, size_t p_maxBytes) {
    // Non-blocking, so that a FIFO in the file's place cannot hold the caller up before the
    // check below turns it away.
    Descriptor file(::open(p_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail("cannot open", p_path);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) Fail("cannot examine", p_path);
    if (!S_ISREG(info.st_mode)) Fail("not a regular file", p_path, EINVAL);
    if (static_cast<uintmax_t>(info.st_size) > p_maxBytes) Fail("file too large", p_path, EFBIG);

    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", p_path);
        }
        if (got == 0) return text;
        text.append(buffer, static_cast<size_t>(got));
        // It may grow while it is read.
        if (text.size() > p_maxBytes) Fail("file too large", p_path, EFBIG);
    }
}

void AtomicFile::Write(const fs::path& p_path, std::string_view p_text) {
    const fs::path folder = FolderOf(p_path);
    fs::create_directories(folder);

    // In the same folder, so the rename stays within one file system and is atomic.
    std::string temporary = p_path.string();
    temporary.append(kTemporaryMarker).append(kUniqueSuffix);
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) Fail("cannot create a temporary file", folder);
    const fs::path temporaryPath = temporary;
    try {
        WriteAll(file.Get(), p_text, temporaryPath);
        if (::fsync(file.Get()) != 0) Fail("cannot flush to the disk", temporaryPath);
        if (!file.Close()) Fail("cannot close", temporaryPath);
        if (::rename(temporaryPath.c_str(), p_path.c_str()) != 0) Fail("cannot replace", p_path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporaryPath, ignored);
        throw;
    }
    // The folder is flushed too. Without it a power cut just after a save may bring the
    // previous save back, undoing progress the player was shown as kept; saves come at most
    // once a level, so the extra flush is never felt.
    SyncFolder(folder);
}

int AtomicFile::RemoveStale(const fs::path& p_path) {
    const std::string target = p_path.filename().string();
    std::error_code error;
    fs::directory_iterator entries(FolderOf(p_path), error);
    std::vector<fs::path> stale;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        if (IsTemporaryOf(entries->path().filename().string(), target))
            stale.push_back(entries->path());
    int removed = 0;
    for (const fs::path& path : stale) removed += fs::remove(path, error) ? 1 : 0;
    return removed;
}

}  // namespace Engine
