#include "game/replay/ReplayFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "support/TemporaryFolder.h"

namespace {

using Tarvo::ReplayFolder;

std::set<std::string> Names(const std::filesystem::path& p_folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Touch(const std::filesystem::path& p_file) {
    std::ofstream(p_file) << "x";
}

TEST(ReplayFolderTest, AMissingFolderIsMadeAndStartsAtOne) {
    TemporaryFolder temporary("tarvo-replays");
    const std::filesystem::path folder = temporary / "data" / "replays";
    EXPECT_EQ(ReplayFolder(folder, 5).NewFile(), folder / "session-1.replay");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ReplayFolderTest, KeepsTheNewestByNumberAndLeavesOtherFilesAlone) {
    TemporaryFolder folder("tarvo-replays");
    // 9 sorts after 10 as text, not as a number.
    for (const char* name : {"session-2.replay", "session-9.replay", "session-10.replay",
                             "session-11.replay", "session-12.replay", "session-13.replay",
                             "session-x.replay", "session-.replay", "session-1.replay.part",
                             "notes.txt"})
        Touch(folder / name);
    std::filesystem::create_directory(folder / "session-99.replay");  // not a file: not ours
    EXPECT_EQ(ReplayFolder(folder, 5).NewFile(), folder / "session-14.replay");
    EXPECT_EQ(Names(folder),
              (std::set<std::string>{"session-10.replay", "session-11.replay", "session-12.replay",
                                     "session-13.replay", "session-x.replay", "session-.replay",
                                     "session-1.replay.part", "notes.txt", "session-99.replay"}));
}

TEST(ReplayFolderTest, AFolderThatCannotBeMadeThrows) {
    TemporaryFolder folder("tarvo-replays");
    Touch(folder / "data");
    EXPECT_THROW(ReplayFolder(folder / "data" / "replays", 5).NewFile(),
                 std::filesystem::filesystem_error);
}

}  // namespace
