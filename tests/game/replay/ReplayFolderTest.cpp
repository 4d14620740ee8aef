/*
 * Checks how a folder of numbered replay files hands out the next file name and thins out the old
 * ones. Each test lays out files and folders in a temporary folder, calls NewFile on a fresh
 * ReplayFolder and compares the returned path and what is left on disk. NewFile returns a name
 * without creating the file, so a test that wants several runs has to create each file itself
 * before asking again. The limit of 5 counts the file about to be made, so at most four older ones
 * stay.
 */
#include "game/replay/ReplayFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

namespace {

using Tarvo::ReplayFolder;

// Takes in folders as well as files, one level deep. The set makes the comparison independent of
// the order in which the directory is listed.
std::set<std::string> Names(const std::filesystem::path& p_folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(p_folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The temporary stream closes at the end of the statement, so the file is on disk when this
// returns.
void Touch(const std::filesystem::path& p_file) {
    std::ofstream(p_file) << "x";
}

TEST(ReplayFolderTest, AMissingFolderIsMadeAndStartsAtOne) {
    TemporaryFolder temporary("tarvo-replays");
    // Two levels are missing here, data and replays, so making just the last one would not be
    // enough.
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
    // Six files count as replays: 2, 9, 10, 11, 12 and 13. The lowest two go, and the four left
    // make five with number 14. The folder numbered 99 neither raises the next number nor uses up
    // a place.
    EXPECT_EQ(ReplayFolder(folder, 5).NewFile(), folder / "session-14.replay");
    EXPECT_EQ(Names(folder),
              (std::set<std::string>{"session-10.replay", "session-11.replay", "session-12.replay",
                                     "session-13.replay", "session-x.replay", "session-.replay",
                                     "session-1.replay.part", "notes.txt", "session-99.replay"}));
}

// Each run's replay goes where nothing is, the one before kept: past the largest number, past
// names that something else has taken.
TEST(ReplayFolderTest, EachNewReplayHasAFreeName) {
    // The files and folders are there before the first run; the made names are expected one per
    // run, and the last set is the whole folder afterwards. In the 19-digit case 7 and the two
    // large ones become 1, 2 and 3, the runs get 4, 5 and 6, and the third run drops number 1 to
    // stay at five.
    const struct {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> folders;
        std::vector<std::string> made;  // by three runs in turn
        std::set<std::string> after;
    } cases[] = {
        {"the largest number of 18 digits",
         {"session-999999999999999998.replay"},
         {},
         {"session-999999999999999999.replay", "session-1000000000000000000.replay",
          "session-1000000000000000001.replay"},
         {"session-999999999999999998.replay", "session-999999999999999999.replay",
          "session-1000000000000000000.replay", "session-1000000000000000001.replay"}},
        // The kept ones are numbered anew, in their order.
        {"the largest number of 19 digits",
         {"session-7.replay", "session-9999999999999999998.replay",
          "session-9999999999999999999.replay"},
         {},
         {"session-4.replay", "session-5.replay", "session-6.replay"},
         {"session-2.replay", "session-3.replay", "session-4.replay", "session-5.replay",
          "session-6.replay"}},
        {"folders named like the next",
         {"session-3.replay"},
         {"session-4.replay", "session-5.replay", "session-7.replay"},
         {"session-6.replay", "session-8.replay", "session-9.replay"},
         {"session-4.replay", "session-5.replay", "session-7.replay", "session-3.replay",
          "session-6.replay", "session-8.replay", "session-9.replay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder("tarvo-replays");
        for (const std::string& name : c.files) std::ofstream(folder / name) << name;
        for (const std::string& name : c.folders) std::filesystem::create_directory(folder / name);
        for (const std::string& expected : c.made) {
            // A new object for each run, so the next number can come from nothing but the files on
            // disk.
            const std::filesystem::path made = ReplayFolder(folder, 5).NewFile();
            EXPECT_EQ(made, folder / expected);
            EXPECT_FALSE(std::filesystem::exists(made));
            // Stands in for the run writing its replay; without it the next call would not count
            // this one.
            Touch(made);
        }
        EXPECT_EQ(Names(folder), c.after);
    }
}

TEST(ReplayFolderTest, NumberedAnewTheKeptKeepTheirOrder) {
    TemporaryFolder folder("tarvo-replays");
    // Each file holds its old name, so its content still tells which one it was after the
    // renaming.
    for (const char* name : {"session-12.replay", "session-9999999999999999990.replay",
                             "session-9999999999999999999.replay"})
        std::ofstream(folder / name) << name;
    EXPECT_EQ(ReplayFolder(folder, 5).NewFile(), folder / "session-4.replay");
    // Reads up to the first white space, which these names do not have. A missing file gives an
    // empty text and so fails the comparison.
    const auto content = [&](const char* p_name) {
        std::string text;
        std::ifstream(folder / p_name) >> text;
        return text;
    };
    EXPECT_EQ(content("session-1.replay"), "session-12.replay");
    EXPECT_EQ(content("session-2.replay"), "session-9999999999999999990.replay");
    EXPECT_EQ(content("session-3.replay"), "session-9999999999999999999.replay");
}

TEST(ReplayFolderTest, NoFreeNameThrows) {
    TemporaryFolder folder("tarvo-replays");
    Touch(folder / "session-1.replay");
    // Folders take the numbers 2 to 109, while 110 is free. Throwing therefore means that the
    // search gives up after a limited number of taken names instead of going on until it finds a
    // gap.
    for (int number = 2; number < 110; ++number)
        std::filesystem::create_directory(folder /
                                          ("session-" + std::to_string(number) + ".replay"));
    EXPECT_THROW(ReplayFolder(folder, 5).NewFile(), std::filesystem::filesystem_error);
}

TEST(ReplayFolderTest, AFolderThatCannotBeMadeThrows) {
    TemporaryFolder folder("tarvo-replays");
    // A regular file takes the place of the parent folder, so no folder can be made beneath it.
    Touch(folder / "data");
    EXPECT_THROW(ReplayFolder(folder / "data" / "replays", 5).NewFile(),
                 std::filesystem::filesystem_error);
}

}  // namespace
