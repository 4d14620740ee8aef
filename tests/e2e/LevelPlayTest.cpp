#include <fstream>
#include <iterator>
#include <string>

#include "AimingPlayer.h"
#include "GameScene.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"

namespace {

using Tarvo::Game;
using Tarvo::GameController;
using Tarvo::LevelRunner;

class LevelPlayTest : public GameScene {
protected:
    LevelRunner::FrameStep EveryFrame() {
        return [this] {
            Step();
            return true;
        };
    }
};

std::string Contents(const std::filesystem::path& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(LevelPlayTest, ACarefulPlayerBreaksEveryLineAndWinsTheFirstLevel) {
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_FALSE(GameController::IsGameStarted());  // the menu waits for a touch
    AimingPlayer player;
    ASSERT_TRUE(PlayUntilEnd(120, [&] { player.Act(); }));
    const GameController& level = *GameController::Instance();
    EXPECT_TRUE(GameController::Success());
    EXPECT_GT(level.LevelObjective(), 0);
    EXPECT_EQ(level.LevelProgression(), level.LevelObjective());
    EXPECT_EQ(GameController::Percent(), 100);
    EXPECT_GT(player.Drags(), 0);
    EXPECT_LT(player.WorstMiss(), 0.01f);  // each drag turned the ring as far as it was meant to
    EXPECT_EQ(Game::User()->m_level, 2);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "user.dat"));
}

TEST_F(LevelPlayTest, AnIdlePlayerLosesAndTheRunnerPlaysTheNextAttempt) {
    Tarvo::IdleBot bot;
    LevelRunner runner(EveryFrame(), bot);
    ASSERT_EQ(runner.Run(2), LevelRunner::Outcome::Played);
    EXPECT_EQ(runner.Wins(), 0);  // the ring never turns: a wrong colour comes soon enough
    EXPECT_EQ(log->Count("Attempt 2/2: level 1 lost"), 1);
    EXPECT_LT(Game::User()->m_coefDifficulty, 1);
}

TEST_F(LevelPlayTest, AnAttemptThatDoesNotEndInTimeStopsTheRunWithAnError) {
    Tarvo::IdleBot bot;
    LevelRunner runner(EveryFrame(), bot);
    EXPECT_EQ(runner.Run(3, 0.5), LevelRunner::Outcome::TimedOut);
    EXPECT_EQ(log->Count("Attempt 1 did not end within 0.5 s of game time"), 1);
    EXPECT_EQ(log->Count("Played"), 0);
}

TEST_F(LevelPlayTest, AnInterruptStopsAtTheNextFrameAndSavesNothingOfTheUnfinishedAttempt) {
    // Stops once the second attempt is decided, before its profile update would be saved (the
    // first one's controller stays decided on its end-of-level screen, until that loads the
    // next level).
    std::string savedByFirst;
    const Engine::Ref<GameController> first(GameController::Instance());
    int stopsAsked = 0;
    Tarvo::IdleBot bot;
    LevelRunner runner(
        [&] {
            const bool firstEnded = log->Count("Attempt 1/3") == 1;
            if (firstEnded && savedByFirst.empty()) savedByFirst = Contents(dataDir / "user.dat");
            if (firstEnded && !first && GameController::IsGameOver()) {
                ++stopsAsked;
                return false;
            }
            Step();
            return true;
        },
        bot);
    EXPECT_EQ(runner.Run(3), LevelRunner::Outcome::Interrupted);
    EXPECT_EQ(stopsAsked, 1);  // not asked for another frame
    EXPECT_EQ(log->Count("Interrupted in attempt 2/3; it is not counted"), 1);
    EXPECT_EQ(log->Count("Attempt 2/3"), 0);
    EXPECT_EQ(log->Count("Played"), 0);
    ASSERT_FALSE(savedByFirst.empty());
    EXPECT_EQ(Contents(dataDir / "user.dat"), savedByFirst);
}

}  // namespace
