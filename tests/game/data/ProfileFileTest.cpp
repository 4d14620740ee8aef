/*
 * Checks against real files that reading refuses what cannot be a profile, and that moving a bad
 * file aside never costs an earlier one. GoogleTest builds the fixture afresh for each test, so
 * the numbering of kept files starts over in a new temporary folder. The tests write to one path,
 * call KeepAside, and then read the file back under the name it returned.
 */
#include "game/data/ProfileFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"

using Tarvo::ProfileFile;

namespace {

namespace fs = std::filesystem;

class ProfileFileTest : public ::testing::Test {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder dir{"tarvo-file"};
    // Must stay declared after `dir`, because its initializer uses it.
    fs::path path = dir / "user.dat";
};

TEST_F(ProfileFileTest, ReadRefusesAFileTooLargeToBeAProfileAndWhatIsNotAFile) {
    // The unnamed stream closes at the end of the statement, so the bytes are on file before Read
    // runs.
    std::ofstream(path, std::ios::binary) << std::string(ProfileFile::kMaxBytes, 'A');
    EXPECT_EQ(ProfileFile::Read(path)->size(), ProfileFile::kMaxBytes);
    // One more byte makes kMaxBytes + 1, the smallest size that is refused.
    std::ofstream(path, std::ios::app) << 'A';
    EXPECT_THROW(ProfileFile::Read(path), fs::filesystem_error);
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_THROW(ProfileFile::Read(path), fs::filesystem_error);
}

TEST_F(ProfileFileTest, KeepAsideNeverReplacesAFileKeptEarlier) {
    const std::vector<std::string> damaged = {"first damaged", "second damaged", "third damaged"};
    std::vector<fs::path> kept;
    for (const std::string& text : damaged) {
        std::ofstream(path, std::ios::binary) << text;
        kept.push_back(ProfileFile::KeepAside(path));
    }
    EXPECT_EQ(kept, (std::vector<fs::path>{dir / "user.dat.bad", dir / "user.dat.bad.2",
                                           dir / "user.dat.bad.3"}));
    for (size_t i = 0; i < damaged.size(); ++i) EXPECT_EQ(ProfileFile::Read(kept[i]), damaged[i]);

    // A link is kept as the link, not as what it points to.
    fs::create_symlink("/dev/zero", path);
    EXPECT_EQ(ProfileFile::KeepAside(path), dir / "user.dat.bad.4");
    EXPECT_TRUE(fs::is_symlink(dir / "user.dat.bad.4"));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"user.dat.bad", "user.dat.bad.2",
                                                   "user.dat.bad.3", "user.dat.bad.4"}));
}

TEST_F(ProfileFileTest, KeepAsideUsesEveryNameUpToTheLastThenRefuses) {
    // Takes all names but the last: number 1 is plain "user.dat.bad", number 2 is
    // "user.dat.bad.2", and kMaxKeptAside stays free.
    for (int number = 1; number < ProfileFile::kMaxKeptAside; ++number)
        std::ofstream(number == 1 ? dir / "user.dat.bad"
                                  : dir / ("user.dat.bad." + std::to_string(number)));
    std::ofstream(path) << "damaged";
    const fs::path last = dir / ("user.dat.bad." + std::to_string(ProfileFile::kMaxKeptAside));
    EXPECT_EQ(ProfileFile::KeepAside(path), last);
    std::ofstream(path) << "damaged again";
    EXPECT_THROW(ProfileFile::KeepAside(path), fs::filesystem_error);
    // The refused call left the file where it was.
    EXPECT_EQ(ProfileFile::Read(path), "damaged again");
    EXPECT_EQ(ProfileFile::Read(last), "damaged");
}

}  // namespace
