#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "ProfileTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/platform/Application.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/ProfileFile.h"
#include "game/data/UserData.h"

using Tarvo::Game;
using Tarvo::ProfileFile;
using Tarvo::UserData;

namespace {

namespace fs = std::filesystem;

class SaveCrashTest : public ProfileTest {
protected:
    SaveCrashTest() {
        // The parent reads the file with the game's own key, as the next start would.
        Engine::GameObject::Create("Cipher").AddComponent<Tarvo::CryptoSystem>().m_keyLocal =
            kCipherKey;
    }

    static int Temporaries(const fs::path& folder) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            count += entry.path().filename().string().starts_with("user.dat.tmp-") ? 1 : 0;
        return count;
    }

    /// The level the save file holds; 0 when there is none.
    static int SavedLevel(const fs::path& path) {
        const std::optional<std::string> stored = ProfileFile::Read(path);
        return stored ? ProfileFile::Parse(*stored, UserData()).profile.m_level : 0;
    }

    /// A run of the game that starts as any start does and then saves a higher level again and
    /// again, writing each level to `done` once its save has returned.
    [[noreturn]] void SaveForever(int done) {
        LoadStartScene();
        for (;;) {
            const int level = ++Game::User()->m_level;
            Game::SaveUser();
            if (::write(done, &level, sizeof level) != sizeof level) ::_exit(3);
        }
    }
};

/// The saving run of one round: started, then killed after its first save and a delay.
struct SavingRun {
    pid_t pid = -1;
    int done = -1;  // read end of the run's confirmations
    int confirmed = 0;

    /// Blocks until the run has confirmed `count` more saves; false if it died first.
    bool Await(int count) {
        for (int level = 0; count > 0 && ::read(done, &level, sizeof level) == sizeof level;
             --count)
            confirmed = level;
        return count == 0;
    }
    /// Kills it and takes the confirmations it made before dying; false unless SIGKILL ended it.
    bool Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        const bool killed =
            ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        for (int level = 0; ::read(done, &level, sizeof level) == sizeof level;) confirmed = level;
        ::close(done);
        return killed;
    }
};

TEST_F(SaveCrashTest, AKillAtAnyMomentOfASaveLeavesThePreviousOrTheNewProfile) {
    // In memory where there is a tmpfs: the kill, not the disk, is under test, and each round
    // then costs a start-up and a few saves rather than a few disk flushes.
    std::string folder =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : dir.Path()) / "tarvo-crash-XXXXXX";
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const fs::path data = folder;
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(
        &data, [](const fs::path* path) { fs::remove_all(*path); });  // however the test ends
    Engine::Application::SetPersistentDataPath(data.string());
    const fs::path save = data / "user.dat";

    const auto start = [this](SavingRun& run) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return false;
        run.pid = ::fork();
        if (run.pid == 0) {
            ::close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        run.done = pipeEnds[0];
        return run.pid > 0;
    };

    // How long one save takes here, to spread the kills over whole saves.
    SavingRun calibration;
    ASSERT_TRUE(start(calibration));
    ASSERT_TRUE(calibration.Await(1));
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(calibration.Await(20));
    const auto perSave = (std::chrono::steady_clock::now() - before) / 20;
    ASSERT_TRUE(calibration.Kill());
    int confirmed = calibration.confirmed;

    constexpr int kKills = 300;
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> delay(0, 3 * perSave.count());
    int killedWhileWriting = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SavingRun run;
        ASSERT_TRUE(start(run));
        ASSERT_TRUE(run.Await(1)) << "the saving run died at round " << kill;
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ASSERT_TRUE(run.Kill());
        ASSERT_GT(run.confirmed, confirmed) << "it did not start from the last save";
        confirmed = run.confirmed;

        SCOPED_TRACE("kill " + std::to_string(kill) + ", last confirmed level " +
                     std::to_string(confirmed));
        // A save under way when the kill came may have got as far as its rename.
        const int saved = SavedLevel(save);
        ASSERT_TRUE(saved == confirmed || saved == confirmed + 1) << saved;
        ASSERT_FALSE(fs::exists(data / "user.dat.bad")) << "a start found a damaged file";
        const int left = Temporaries(data);
        ASSERT_LE(left, 1) << "temporary files pile up";
        killedWhileWriting += left;
    }
    RecordProperty("KilledWhileWriting", killedWhileWriting);
    EXPECT_GT(killedWhileWriting, 0) << "no kill came during a write";

    LoadStartScene();  // the next start clears what the last kill left
    EXPECT_EQ(Temporaries(data), 0);
    EXPECT_GE(Game::User()->m_level, confirmed);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 0);
}

TEST_F(SaveCrashTest, ASaveOnAFullDiskFailsWithALoggedErrorAndKeepsThePreviousFile) {
    LoadStartScene();
    Game::User()->m_level = 7;
    Game::SaveUser();
    const std::string previous = ReadSave();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk holds no more than a few bytes: the write stops part of the way through.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // As the level's end calls it, inside an engine callback.
        Engine::SafeCall(Engine::Runtime::Current().FindObjectOfType<Game>()->gameObject(),
                         "HidePlayer", [] { Game::User()->EndLevel(true, 100); });
        int failures = 0;
        failures |= log->Count(Engine::LogLevel::Error, "cannot save the profile") == 1 ? 0 : 1;
        failures |= Game::FailedSaves() == 1 && Game::SavingFails() ? 0 : 2;
        failures |= ReadSave() == previous ? 0 : 4;
        failures |= Temporaries(dir) == 0 ? 0 : 8;
        // Room again: the next save keeps the progress and the notice goes.
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Game::SaveUser();
        failures |= !Game::SavingFails() && SavedLevel(SavePath()) == 8 ? 0 : 16;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: no error line, 2: not counted, 4: previous file changed, 8: temporary left, "
           "16: no recovery";
}

}  // namespace
