#include "AimingPlayer.h"
#include "GameScene.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/simulation/IdleBot.h"
#include "game/simulation/LevelRunner.h"

namespace {

using Tarvo::Game;
using Tarvo::GameController;

using LevelPlayTest = GameScene;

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
    Tarvo::LevelRunner runner(backend, bot, "Game");
    ASSERT_TRUE(runner.Run(2));
    EXPECT_EQ(runner.Wins(), 0);  // the ring never turns: a wrong colour comes soon enough
    EXPECT_EQ(log->Count("Attempt 2/2: level 1 lost"), 1);
    EXPECT_LT(Game::User()->m_coefDifficulty, 1);
}

TEST_F(LevelPlayTest, AnAttemptThatDoesNotEndInTimeStopsTheRunWithAnError) {
    Tarvo::IdleBot bot;
    Tarvo::LevelRunner runner(backend, bot, "Game");
    EXPECT_FALSE(runner.Run(3, 0.5));
    EXPECT_EQ(log->Count("Attempt 1 did not end within 0.5 s of game time"), 1);
    EXPECT_EQ(log->Count("Played"), 0);
}

}  // namespace
