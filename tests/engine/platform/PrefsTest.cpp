/*
 * Checks that Prefs puts each change on disk at once, loads it in a later run and copes with files
 * it cannot read or write. The fixture points the application's data path at a temporary folder,
 * where Prefs keeps prefs.json. A later run is played by a nested Engine::Runtime, which must be
 * given the same path again because each runtime starts without it.
 */
#include "engine/platform/Prefs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Prefs;

class PrefsTest : public EngineTest {
protected:
    // Set in the body, when the folder member is already built.
    PrefsTest() { Engine::Application::SetPersistentDataPath(folder.Path().string()); }
    // The path is cleared before the folder member is destroyed, since members go after this body
    // has run.
    ~PrefsTest() override { Engine::Application::SetPersistentDataPath({}); }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TemporaryFolder folder{"tarvo-prefs"};
};

TEST_F(PrefsTest, ValuesSurviveAProcessKilledRightAfterTheChange) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No quit callback, no destructors: the change must already be on disk.
        Prefs::SetInt("InterFlag", 1);
        Prefs::SetInt("VideoFlag", -7);
        Prefs::SetInt("InterFlag", 3);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The child changed only its own copy of memory and the parent has not used Prefs so far, so
    // these values can only come from the file.
    EXPECT_EQ(Prefs::GetInt("InterFlag"), 3);
    EXPECT_EQ(Prefs::GetInt("VideoFlag"), -7);
    EXPECT_EQ(Prefs::GetInt("Missing", 42), 42);
    EXPECT_FALSE(Prefs::HasKey("Missing"));
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"prefs.json"});  // no temporary left

    Prefs::DeleteKey("VideoFlag");
    {
        Engine::Runtime next;  // a later run of the game, given the same folder
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        EXPECT_EQ(Prefs::GetInt("InterFlag"), 3);
        EXPECT_FALSE(Prefs::HasKey("VideoFlag"));
    }
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
}

TEST_F(PrefsTest, ADamagedFileGivesDefaultsWithOneWarningAndIsRepairedByTheNextChange) {
    // Broken syntax, a wrong top-level type, and values that are no int. For example, 4294967296
    // is 2^32 and would turn into 0 if cut to 32 bits, so it must be refused rather than narrowed.
    const char* damaged[] = {
        "{\"InterFlag\": 1",      "[1, 2]",
        "{\"InterFlag\": \"1\"}", "{\"InterFlag\": 1.5}",
        "{\"InterFlag\": 1e12}",  "{\"InterFlag\": 4294967296}",
        "\xff\xfe\x00garbage",    "",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(folder / "prefs.json", std::ios::binary) << text;
        // Emptied for each text, so that the counts below belong to this one alone.
        log->Clear();
        {
            Engine::Runtime run;
            Engine::Application::SetPersistentDataPath(folder.Path().string());
            EXPECT_EQ(Prefs::GetInt("InterFlag", 5), 5);
            EXPECT_FALSE(Prefs::HasKey("InterFlag"));
            // One warning for the two lookups above: the damaged file is not reported again at
            // each access.
            EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "damaged"), 1);
            Prefs::SetInt("VideoFlag", 2);
        }
        Engine::Runtime after;
        Engine::Application::SetPersistentDataPath(folder.Path().string());
        EXPECT_EQ(Prefs::GetInt("VideoFlag"), 2);
        // Still the one from the first run. The change rewrote the file, so the second run loads
        // it without a warning.
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "damaged"), 1);
    }
}

TEST_F(PrefsTest, TheEndsOfTheIntRangeLoadAsWritten) {
    std::ofstream(folder / "prefs.json") << R"({"Low": -2147483648, "High": 2147483647})";
    EXPECT_EQ(Prefs::GetInt("Low"), INT32_MIN);
    EXPECT_EQ(Prefs::GetInt("High"), INT32_MAX);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
}

TEST_F(PrefsTest, TemporaryFilesOfKilledWritesAreRemovedWhenTheFileIsFirstRead) {
    for (const char* name : {"prefs.json.tmp-Ab3dE9", "user.dat.tmp-Ab3dE9"})
        std::ofstream(folder / name) << "left by a killed write";
    // This lookup is the first read, which triggers the cleanup. Only leftovers of prefs.json go;
    // those of user.dat are not its to remove.
    EXPECT_EQ(Prefs::GetInt("InterFlag", 4), 4);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"user.dat.tmp-Ab3dE9"});
}

TEST_F(PrefsTest, AFileThatCannotBeWrittenKeepsTheValueForThisRun) {
    // The data path will name a regular file, so no prefs.json can be created beneath it.
    Engine::Application::SetPersistentDataPath((folder / "blocked").string());
    std::ofstream(folder / "blocked") << "not a folder";
    Prefs::SetInt("InterFlag", 9);
    EXPECT_EQ(Prefs::GetInt("InterFlag"), 9);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "cannot write"), 1);
}

}  // namespace
