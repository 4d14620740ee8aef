/*
 * Checks the profile's own rules: its defaults, its path, how the end of a level moves level and
 * difficulty, and where its additions stop. The fixture starts the game without a save file, so
 * its tests begin from the default profile; the plain TEST cases need no engine and work on a
 * UserData or a static function alone. Several tests save and load again, because what the game
 * itself produces must pass the loader's bounds unchanged.
 */
#include "game/data/UserData.h"

#include <string>
#include <vector>

#include "ProfileTest.h"
#include "engine/platform/Application.h"
#include "game/data/Game.h"

using Tarvo::Game;
using Tarvo::UserData;

namespace {

class UserDataTest : public ProfileTest {
protected:
    UserDataTest() { LoadStartScene(); }
    UserData& User() { return *Game::User(); }
};

TEST_F(UserDataTest, FirstStartWithoutAFileGivesTheDefaultProfileAndWritesNothing) {
    const UserData& user = User();
    EXPECT_EQ(user.m_skins, std::vector<int>{1});
    EXPECT_EQ(user.m_skinSelected, 1);
    EXPECT_EQ(user.m_level, 1);
    EXPECT_EQ(user.m_coefDifficulty, 1.0f);
    EXPECT_EQ(user.m_askLike, 5);
    for (bool flag : {user.m_sfxMute, user.m_vibrationMute, user.m_burst, user.m_shield,
                      user.m_like, user.m_review})
        EXPECT_FALSE(flag);
    for (int counter :
         {user.m_shieldCounter, user.m_burstCounter, user.m_forcedAd, user.m_forcedAdGameCount})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(user.m_continue, 0.0f);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(UserDataTest, PathIsTheDataFolderAndUserDatJoinedAndStaysPutForTheRun) {
    EXPECT_EQ(UserData::Path(), dir.Path().string() + "/user.dat");
    // Path has been called before the folder changes, and the second call must still give the
    // first answer.
    Engine::Application::SetPersistentDataPath(dir.Path().string() + "/elsewhere");
    EXPECT_EQ(UserData::Path(), dir.Path().string() + "/user.dat");
}

// `difficulty` and `level` are the values expected after `levels` ends of level in a row, all won
// or all lost, from the default profile.
struct StepsCase {
    const char* name;
    bool wins;
    int levels;
    float difficulty;
    int level;
};

class DifficultyStepsTest : public UserDataTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(DifficultyStepsTest, SinglePrecisionStepsStopAtTheBounds) {
    const StepsCase& c = GetParam();
    for (int i = 0; i < c.levels; ++i) User().EndLevel(c.wins, 50);
    // Compared exactly, without a tolerance, so a change to double precision or to another way of
    // adding up the steps would show.
    EXPECT_EQ(User().m_coefDifficulty, c.difficulty);
    EXPECT_EQ(User().m_level, c.level);
    // A win logs one "EndLevel1" line and a loss one "EndLevel2" line.
    EXPECT_EQ(log->Count(c.wins ? "EndLevel1" : "EndLevel2"), c.levels);

    // Every end of level is saved.
    Tarvo::UserData loaded;
    *Game::User() = loaded;
    // The profile was reset just above and nothing here called SaveUser, so these values come from
    // the save that EndLevel made.
    Game::LoadUser();
    EXPECT_EQ(User().m_coefDifficulty, c.difficulty);
    EXPECT_EQ(User().m_level, c.level);
}

// Each step is 0.02 from 1.0. Ten wins add up to 1.1999998 in single precision, just short of the
// bound, so the eleventh is the one that stops at 1.2; ten losses likewise end at 0.8000002. A win
// also raises the level by one, so ten of them lead from 1 to 11, while a loss leaves it.
INSTANTIATE_TEST_SUITE_P(EndLevel, DifficultyStepsTest,
                         ::testing::Values(StepsCase{"OneWin", true, 1, 1.02f, 2},
                                           StepsCase{"TenWins", true, 10, 1.1999998f, 11},
                                           StepsCase{"ElevenWins", true, 11, 1.2f, 12},
                                           StepsCase{"FifteenWins", true, 15, 1.2f, 16},
                                           StepsCase{"OneLoss", false, 1, 0.98f, 1},
                                           StepsCase{"TenLosses", false, 10, 0.8000002f, 1},
                                           StepsCase{"ElevenLosses", false, 11, 0.8f, 1},
                                           StepsCase{"FifteenLosses", false, 15, 0.8f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, StepsFromTheBoundsAndBackAreSinglePrecisionToo) {
    User().m_coefDifficulty = UserData::kMaxDifficulty;
    User().EndLevel(false, 0);
    EXPECT_EQ(User().m_coefDifficulty, 1.2f - 0.02f);
    User().m_coefDifficulty = UserData::kMinDifficulty;
    User().EndLevel(true, 0);
    EXPECT_EQ(User().m_coefDifficulty, 0.8f + 0.02f);
}

// The game's own additions stop where the loader's bounds are, so what it saves is never
// corrected on the next load.
TEST_F(UserDataTest, AWinOnTheLastLevelStaysThereAndLoadsAsSaved) {
    User().m_level = UserData::kMaxLevel;
    User().EndLevel(true, 100);
    // One more level would be above the bound, and the next load would correct it with a warning.
    EXPECT_EQ(User().m_level, UserData::kMaxLevel);
    *Game::User() = UserData();
    Game::LoadUser();
    EXPECT_EQ(User().m_level, UserData::kMaxLevel);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "corrected"), 0);
}

// As the loader keeps them, so a list the game saved is never corrected on the next load.
TEST(UserDataHintsTest, EachHintIsNotedOnceAndNoMoreThanTheLoaderKeeps) {
    UserData user;
    user.NoteHintShown("hint.hole");
    user.NoteHintShown("hint.hole");
    EXPECT_EQ(user.m_hintsShown, std::vector<std::string>{"hint.hole"});
    // The list already holds one hint, so only the first kMaxHintsShown - 1 of these are added and
    // the rest are ignored.
    for (size_t i = 0; i < UserData::kMaxHintsShown + 3; ++i)
        user.NoteHintShown("hint." + std::to_string(i));
    EXPECT_EQ(user.m_hintsShown.size(), UserData::kMaxHintsShown);
    // KeepPlayable finds nothing to correct in the full list.
    EXPECT_TRUE(user.KeepPlayable().empty());
}

TEST(UserDataCounterTest, CounterPlusStaysWithinTheLoadersBounds) {
    constexpr int kMax = UserData::kMaxCounter;
    struct Case {
        int counter;
        // 64 bits wide, so that a huge amount arrives whole: 2 to the power of 40 cut to 32 bits
        // would be 0, and the sum would stay at kMax - 5 instead of stopping at kMax.
        int64_t amount;
        int sum;
    };
    // The sum is held at both ends: kMax + 1 stays kMax, and 4 - 9 = -5 becomes 0.
    for (const Case c : {Case{0, 3, 3},
                         {kMax - 1, 1, kMax},
                         {kMax, 1, kMax},
                         {kMax - 5, int64_t{1} << 40, kMax},
                         {4, -9, 0}})
        EXPECT_EQ(UserData::CounterPlus(c.counter, c.amount), c.sum)
            << c.counter << " + " << c.amount;
}

TEST_F(UserDataTest, PercentNeverChangesTheProfile) {
    std::vector<UserData> results;
    // Includes values outside 0 to 100, which must make no difference either.
    for (int percent : {-20, 0, 37, 100, 250}) {
        *Game::User() = UserData();
        User().EndLevel(true, percent);
        User().EndLevel(false, percent);
        User().EndLevel(true, percent);
        results.push_back(User());
    }
    for (const UserData& result : results) EXPECT_EQ(result, results.front());
}

}  // namespace
