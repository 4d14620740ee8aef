#include "game/data/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder dir{"tarvo-file"};
};

TEST_F(ProfileFileTest, WriteReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    const fs::path path = dir / "user.dat";
    EXPECT_EQ(ProfileFile::Read(path), std::nullopt);
    ProfileFile::Write(path, std::string(5000, 'A'));
    ProfileFile::Write(path, "short");
    EXPECT_EQ(ProfileFile::Read(path), "short");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the profile is the player's alone";
}

TEST_F(ProfileFileTest, WriteMakesAMissingFolder) {
    const fs::path path = dir / "new" / "deeper" / "user.dat";
    ProfileFile::Write(path, "text");
    EXPECT_EQ(ProfileFile::Read(path), "text");
}

TEST_F(ProfileFileTest, AFailedReplaceLeavesTheTargetAsItWasAndCleansUp) {
    // A folder where the file should be: the rename fails after the content was written.
    const fs::path path = dir / "user.dat";
    fs::create_directory(path);
    std::ofstream(path / "inside") << "kept";
    EXPECT_THROW(ProfileFile::Write(path, "new profile"), fs::filesystem_error);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat"});
    EXPECT_EQ(Entries(path), std::vector<std::string>{"inside"});
}

TEST_F(ProfileFileTest, ReadingSomethingThatIsNotAFileThrows) {
    const fs::path path = dir / "user.dat";
    fs::create_directory(path);
    EXPECT_THROW(ProfileFile::Read(path), fs::filesystem_error);
}

TEST_F(ProfileFileTest, KeepAsideRenamesWithBadAndReplacesAnOlderOne) {
    const fs::path path = dir / "user.dat";
    ProfileFile::Write(path, "first damaged");
    EXPECT_EQ(ProfileFile::KeepAside(path), dir / "user.dat.bad");
    ProfileFile::Write(path, "second damaged");
    ProfileFile::KeepAside(path);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"user.dat.bad"});
    EXPECT_EQ(ProfileFile::Read(dir / "user.dat.bad"), "second damaged");
}

}  // namespace
