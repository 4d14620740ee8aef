#include "game/data/ProfileFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Tarvo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Closes the descriptor however the write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    /// Closes now, so a failing close (delayed write errors) is seen.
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
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write the profile", path);
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
}

}  // namespace

std::optional<std::string> ProfileFile::Read(const fs::path& p_path) {
    FileDescriptor file(::open(p_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open the profile", p_path);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read the profile", p_path);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

void ProfileFile::Write(const fs::path& p_path, std::string_view p_text) {
    const fs::path folder = p_path.has_parent_path() ? p_path.parent_path() : fs::path(".");
    fs::create_directories(folder);

    // Same folder, so the rename cannot cross file systems.
    std::string temporary = (folder / (p_path.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0) Fail("cannot create a temporary profile file", folder);
    const fs::path temporaryPath = temporary;
    try {
        WriteAll(file.Get(), p_text, temporaryPath);
        if (::fsync(file.Get()) != 0) Fail("cannot flush the profile to disk", temporaryPath);
        if (!file.Close()) Fail("cannot close the profile", temporaryPath);
        if (::rename(temporaryPath.c_str(), p_path.c_str()) != 0)
            Fail("cannot replace the profile", p_path);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporaryPath, ignored);
        throw;
    }
    // The folder is not synced: a power cut just after a save may bring the previous save
    // back, but never a broken file, and every save point is cheaper for it.
}

fs::path ProfileFile::KeepAside(const fs::path& p_path) {
    fs::path aside = p_path;
    aside += ".bad";
    fs::rename(p_path, aside);
    return aside;
}

}  // namespace Tarvo
