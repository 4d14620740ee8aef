/*
 * Checks that a FolderLock keeps a second holder out of its folder until it is destroyed, and that
 * the two ways of failing raise different errors.
 */
#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/TemporaryFolder.h"

namespace {

using Engine::FolderLock;
using Engine::FolderLockedError;

TEST(FolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItGoes) {
    TemporaryFolder root("tarvo-lock");
    const std::filesystem::path folder = root / "missing/data";
    // An optional, so that the test can end the hold midway with reset().
    std::optional<FolderLock> first;
    first.emplace(folder);
    // Neither "missing" nor "data" existed before: taking the lock creates the folders.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    try {
        FolderLock second(folder);
        ADD_FAILURE() << "a second hold on a held folder";
    } catch (const FolderLockedError& e) {
        EXPECT_EQ(e.Folder(), folder);
        EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos);
    }
    FolderLock other(root / "other");  // another folder is not held
    first.reset();
    EXPECT_NO_THROW(FolderLock again(folder));
}

TEST(FolderLockTest, ALockFileThatCannotBeOpenedIsAFileError) {
    TemporaryFolder root("tarvo-lock");
    // A folder under the lock file's name makes opening that file fail.
    std::filesystem::create_directories(root / FolderLock::kFileName);
    EXPECT_THROW(FolderLock lock(root.Path()), std::filesystem::filesystem_error);
}

}  // namespace
