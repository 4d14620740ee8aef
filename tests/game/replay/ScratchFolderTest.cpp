/*
 * Checks which folders a new scratch folder clears from its parent directory and which it leaves.
 * A forked child makes a scratch folder and is killed with SIGKILL, so no destructor runs and the
 * folder stays behind. The test puts folders of other names and ages beside it, then makes scratch
 * folders in the same parent and looks at what remains.
 */
#include "game/replay/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/TemporaryFolder.h"

namespace {

using Tarvo::ScratchFolder;

// The folder a process that made one and was then killed left behind.
std::filesystem::path LeftByAKilledRun(const std::filesystem::path& p_parent) {
    // Carries the folder's path out of the child, whose memory the parent does not share after the
    // fork.
    int made[2];
    if (::pipe(made) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(made[0]);
        ScratchFolder folder(p_parent);
        const std::string path = folder.Path() + '\n';
        if (::write(made[1], path.data(), path.size()) != static_cast<ssize_t>(path.size()))
            ::_exit(1);
        // The loop never ends, so the folder's destructor cannot run before the kill.
        for (;;) ::pause();
    }
    ::close(made[1]);
    // Read up to the newline, not to end of file: the paused child still holds its end of the pipe
    // open.
    std::string path;
    char c = 0;
    while (::read(made[0], &c, 1) == 1 && c != '\n') path += c;
    ::close(made[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return path;
}

TEST(ScratchFolderTest, TheNextRemovesWhatKilledRunsLeftAndNothingElse) {
    TemporaryFolder parent("tarvo-scratch");
    const std::filesystem::path left = LeftByAKilledRun(parent);
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(std::filesystem::is_directory(left));
    // Without a lock: one being made, or, when old, one a run left before there were locks.
    std::filesystem::create_directory(parent / "tarvo-replay-new");
    std::filesystem::create_directory(parent / "tarvo-replay-old");
    std::filesystem::last_write_time(
        parent / "tarvo-replay-old",
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    std::filesystem::create_directory(parent / "other");
    {
        ScratchFolder living(parent);
        EXPECT_FALSE(std::filesystem::exists(left));
        EXPECT_FALSE(std::filesystem::exists(parent / "tarvo-replay-old"));
        EXPECT_TRUE(std::filesystem::is_directory(living.Path()));
        {
            // One made while another lives leaves that one alone.
            ScratchFolder next(parent);
            EXPECT_TRUE(std::filesystem::is_directory(living.Path()));
            EXPECT_NE(next.Path(), living.Path());
        }
        EXPECT_TRUE(std::filesystem::is_directory(living.Path()));
        EXPECT_TRUE(std::filesystem::is_directory(parent / "tarvo-replay-new"));
        EXPECT_TRUE(std::filesystem::is_directory(parent / "other"));
    }
    EXPECT_EQ(ScratchFolder::RemoveLeft(parent), 0);
    // The two are tarvo-replay-new and other; both scratch folders went with their scopes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parent),
                            std::filesystem::directory_iterator()),
              2);
}

}  // namespace
