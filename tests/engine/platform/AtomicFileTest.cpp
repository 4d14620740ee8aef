/*
 * Runs AtomicFile against a real temporary folder and puts its own fsync, close and rename in
 * front of the C library's, so that a test can record or fail what the process asks of the disk.
 * Two globals steer these hooks: g_diskCalls collects calls while it points at a vector, and
 * g_failing names the call to fail. A test sets one of them just around the Write it checks and
 * then puts it back to null, so that other code sees the plain calls. Other failures come from
 * real conditions, such as a file-size limit in a forked child or a folder standing in the file's
 * place.
 */
#include "engine/platform/AtomicFile.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::AtomicFile;

// The calls that decide what a power cut leaves, in the order the process made them: each
// flush to the disk (with the file's size then) and each rename. Recorded while set.
struct DiskCall {
    // An fsync leaves "to" empty, and a rename leaves "size" at 0.
    std::string call;
    fs::path path, to;
    off_t size = 0;
};
// Points at a vector local to the test, so it must be null again before that vector goes: a later
// fsync or rename would append to a dead object.
std::vector<DiskCall>* g_diskCalls = nullptr;
// "fsync" or "close": that call fails with an I/O error on the temporary files while set.
const char* g_failing = nullptr;

// Asks /proc which file the descriptor is open on. readlink writes no terminating null, so the
// length it returns bounds the string; a failure gives an empty path.
fs::path PathOf(int fd) {
    char target[PATH_MAX];
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return length < 0 ? fs::path() : fs::path(std::string(target, size_t(length)));
}

// RTLD_NEXT finds the definition after this executable's own. A plain call by name from inside a
// hook would land in the same hook again and never end.
template <class F>
F* Next(const char* name) {
    return reinterpret_cast<F*>(::dlsym(RTLD_NEXT, name));
}

// Limited to names with ".tmp-" in them, so that syncing the folder and closing unrelated
// descriptors still work while a failure is set.
bool Fails(const char* call, int fd) {
    return g_failing && std::string_view(g_failing) == call &&
           PathOf(fd).filename().string().find(".tmp-") != std::string::npos;
}

}  // namespace

// The C library's own, seen (and made to fail) on their way: the executable's definitions come
// first.
extern "C" int fsync(int fd) {
    static const auto next = Next<int(int)>("fsync");
    if (g_diskCalls) {
        struct stat info {};
        ::fstat(fd, &info);
        // Noted before the real flush, so the size is what had been written when the sync was
        // asked for.
        g_diskCalls->push_back({"fsync", PathOf(fd), {}, info.st_size});
    }
    if (Fails("fsync", fd)) {
        errno = EIO;
        return -1;
    }
    return next(fd);
}

extern "C" int close(int fd) {
    static const auto next = Next<int(int)>("close");
    // Decided before the real close, since afterwards the descriptor no longer leads to a path.
    const bool fails = Fails("close", fd);
    // The descriptor is closed even when a failure is reported next, so the failing case leaks
    // nothing.
    const int closed = next(fd);
    if (!fails) return closed;
    errno = EIO;  // a write error the disk reported late
    return -1;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = Next<int(const char*, const char*)>("rename");
    if (g_diskCalls) {
        std::error_code ignored;
        // Resolved before the rename, while "from" still exists; "to" may not exist yet, which
        // weakly_canonical accepts. The error_code overload is used because an exception that
        // leaves a noexcept function ends the process.
        g_diskCalls->push_back(
            {"rename", fs::weakly_canonical(from, ignored), fs::weakly_canonical(to, ignored)});
    }
    return next(from, to);
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reads with a plain stream, so that checks on the surviving file do not lean on
    // AtomicFile::Read.
    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TemporaryFolder dir{"tarvo-atomic"};
    fs::path path = dir / "user.dat";
};

TEST_F(AtomicFileTest, WriteReplacesTheWholeContentForItsOwnerAloneAndLeavesNoTemporaryFile) {
    AtomicFile::Write(path, std::string(5000, 'A'));
    // Much shorter than the 5000 bytes before it: a write over the old file without truncation
    // would leave a tail of 'A'.
    AtomicFile::Write(path, "short");
    EXPECT_EQ(AtomicFile::Read(path, 100), "short");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 0077 covers the permission bits of group and others; none may be set.
    EXPECT_EQ(info.st_mode & 0077, 0u);

    const fs::path deeper = dir / "new" / "deeper" / "prefs.json";
    AtomicFile::Write(deeper, "made with its folders");
    EXPECT_EQ(AtomicFile::Read(deeper, 100), "made with its folders");
}

// Synced before the rename, or a power cut may leave the new name on an empty file; the folder
// after it, or the rename itself may be lost.
TEST_F(AtomicFileTest, WriteSyncsTheWholeTemporaryFileThenRenamesItThenSyncsTheFolder) {
    const std::string text(5000, 'S');
    std::vector<DiskCall> calls;
    g_diskCalls = &calls;
    AtomicFile::Write(path, text);
    g_diskCalls = nullptr;
    // The hooks record resolved paths, so the expected ones are resolved too. canonical needs an
    // existing file, hence after the write.
    const fs::path target = fs::canonical(path), folder = fs::canonical(dir);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "fsync");
    EXPECT_EQ(calls[0].size, off_t(text.size())) << "synced before it was written whole";
    EXPECT_EQ(calls[0].path.parent_path(), folder);
    EXPECT_EQ(calls[1].call, "rename");
    EXPECT_EQ(calls[1].path, calls[0].path) << "the file synced is the one renamed";
    EXPECT_EQ(calls[1].to, target);
    EXPECT_EQ(calls[2].call, "fsync");
    EXPECT_EQ(calls[2].path, folder);
}

TEST_F(AtomicFileTest, ASyncOrACloseThatFailsRaisesAndLeavesTheOldFileExactlyAsItWas) {
    AtomicFile::Write(path, "the previous save");
    for (const char* call : {"fsync", "close"}) {
        SCOPED_TRACE(call);
        // Cleared again right after the throw, so the checks below close their own files normally.
        g_failing = call;
        EXPECT_THROW(AtomicFile::Write(path, "a save the disk lost"), fs::filesystem_error);
        g_failing = nullptr;
        EXPECT_EQ(Content(path), "the previous save");
        EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});
    }
}

TEST_F(AtomicFileTest, AWriteThatFailsPartwayRaisesAndLeavesTheOldFileExactlyAsItWas) {
    const std::string old = "the previous save, which must survive";
    AtomicFile::Write(path, old);
    // A file-size limit far below the payload: the write stops part of the way through.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child because it holds for the whole process and, with the hard limit
    // lowered too, might not be raised again. The child leaves through _exit, so it runs neither
    // the fixture's destructors nor the remaining tests.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB against a payload of 1 MiB. With SIGXFSZ ignored, crossing the limit makes the
        // write fail with EFBIG instead of killing the child.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            AtomicFile::Write(path, std::string(1 << 20, 'N'));
        } catch (const fs::filesystem_error& e) {
            ::_exit(e.code() == std::errc::file_too_large ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write did not raise; 2: another error";
    const std::string left = Content(path);
    // A plain truth check, since EXPECT_EQ would print the content, which could be up to 1 MiB
    // long.
    EXPECT_TRUE(left == old) << "the file holds " << left.size() << " other bytes";
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});
}

TEST_F(AtomicFileTest, AFailedReplaceLeavesTheTargetAsItWasAndCleansUp) {
    // A folder where the file should be: the rename fails after the content was written.
    fs::create_directory(path);
    // Shows that the folder in the way keeps its content too, not just its name.
    std::ofstream(path / "inside") << "kept";
    EXPECT_THROW(AtomicFile::Write(path, "new profile"), fs::filesystem_error);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});
    EXPECT_EQ(Entries(path), std::vector<std::string>{"inside"});
}

TEST_F(AtomicFileTest, ReadGivesNothingWithoutAFileAndRefusesWhatIsNoRegularFileOrTooLarge) {
    EXPECT_EQ(AtomicFile::Read(path, 10), std::nullopt);
    std::ofstream(dir / "afile") << "x";
    EXPECT_EQ(AtomicFile::Read(dir / "afile" / "user.dat", 10), std::nullopt)
        << "a data folder that is a file holds no file";

    std::ofstream(path, std::ios::binary) << std::string(10, 'x');
    // The limit is inclusive: 10 bytes pass with a limit of 10 and throw with 9.
    EXPECT_EQ(AtomicFile::Read(path, 10), std::string(10, 'x'));
    EXPECT_THROW(AtomicFile::Read(path, 9), fs::filesystem_error);

    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path endless = dir / "endless";
    // The device reports a size of 0 yet never ends, so a size check alone would let it through.
    fs::create_symlink("/dev/zero", endless);
    for (const fs::path& refused : {folder, fifo, endless}) {
        SCOPED_TRACE(refused.string());
        try {
            AtomicFile::Read(refused, 1 << 20);  // a FIFO with no writer must not block
            ADD_FAILURE() << "read";
        } catch (const fs::filesystem_error& e) {
            EXPECT_EQ(e.code(), std::errc::invalid_argument);
            EXPECT_EQ(e.path1(), refused);
        }
    }
}

TEST_F(AtomicFileTest, RemoveStaleRemovesOnlyTheTemporaryFilesOfItsTarget) {
    for (const char* name :
         {"user.dat", "user.dat.tmp-Ab3dE9", "user.dat.tmp-zzzzzz", "user.dat.bad",
          "user.dat.bad.2", "user.dat.tmp-short", "prefs.json.tmp-Ab3dE9", "other.dat.tmp-Ab3dE9"})
        std::ofstream(dir / name) << name;
    // The two removed end in six characters after ".tmp-"; "user.dat.tmp-short" has five there and
    // stays.
    EXPECT_EQ(AtomicFile::RemoveStale(path), 2);
    EXPECT_EQ(Entries(dir),
              (std::vector<std::string>{"other.dat.tmp-Ab3dE9", "prefs.json.tmp-Ab3dE9", "user.dat",
                                        "user.dat.bad", "user.dat.bad.2", "user.dat.tmp-short"}));
    // A missing folder counts as nothing to remove, not as an error.
    EXPECT_EQ(AtomicFile::RemoveStale(dir / "missing" / "user.dat"), 0);
}

}  // namespace
