#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "GameScene.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/PlayerController.h"
#include "game/bots/GreedyBot.h"
#include "game/bots/LevelRunner.h"
#include "game/bots/OracleBot.h"
#include "game/bots/RingFinger.h"

namespace {

using Tarvo::AttemptRecord;
using Tarvo::Game;
using Tarvo::GameController;
using Tarvo::LevelRunner;

// Patterns of the shipped content through which no way leads, whatever the player does: a
// content fault, to be reported and mended. None now: the holes 20 degrees either side of the
// wave's angle once came 3 units apart, the ring's diameter, so the last met one ball while the
// second met the other, and the ring could not lie along both; they are 4 units apart.
const std::set<int> kPatternsWithNoWayThrough = {};

class BotPlayTest : public GameScene {
protected:
    // A new profile at `level`, the generator seeded, the game scene loaded afresh.
    void Restart(uint64_t seed, int level = 1) {
        Game::ResetUser();
        Game::User()->m_level = level;
        Engine::Random::InitState(seed);
        Load();
        Step();
        ASSERT_NE(GameController::Instance(), nullptr);
    }

    std::vector<AttemptRecord> Play(Tarvo::Bot& bot, int attempts,
                                    const std::function<bool(const AttemptRecord&)>& goOn = {}) {
        std::vector<AttemptRecord> records;
        bool stop = false;
        LevelRunner runner(
            [&] {
                if (stop) return false;
                Step();
                return true;
            },
            bot);
        runner.OnAttempt([&](const AttemptRecord& record) {
            records.push_back(record);
            stop = goOn && !goOn(record);
        });
        runner.Run(attempts);
        return records;
    }

    static Tarvo::GreedyBot::Limits PersonsLimits() { return {}; }
};

TEST_F(BotPlayTest, AGreedyBotWithAPersonsLimitsWinsMostAttemptsOfTheFirstFiveLevels) {
    int attempts = 0;
    int wins = 0;
    for (uint64_t seed : {11, 12, 13, 14}) {
        Restart(seed);
        Tarvo::GreedyBot bot(PersonsLimits());
        for (const AttemptRecord& record :
             Play(bot, 12, [](const AttemptRecord& r) { return r.level < 5 || !r.won; })) {
            ASSERT_LE(record.level, 5);
            ++attempts;
            wins += record.won ? 1 : 0;
        }
    }
    EXPECT_GE(attempts, 20);  // five levels a seed at least
    EXPECT_GE(wins, attempts * 3 / 4) << wins << " of " << attempts;
}

TEST_F(BotPlayTest, ABeginnerSlowerThanAQuickPersonWinsTheFirstLevel) {
    // Seeing each change 0.4 s late and turning at most 300 degrees a second.
    const Tarvo::GreedyBot::Limits beginner{.reactionSeconds = 0.4f, .maxDegreesPerSecond = 300};
    for (uint64_t seed : {31, 32, 33, 34}) {
        Restart(seed);
        Tarvo::GreedyBot bot(beginner);
        const std::vector<AttemptRecord> records = Play(bot, 1);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0].won) << "seed " << seed << ": lost at " << records[0].percent << "%";
    }
}

TEST_F(BotPlayTest, TheOracleWinsEveryLevelOfTheFirstTwentyButOnPatternsWithNoWayThrough) {
    Restart(21);
    Tarvo::OracleBot bot(720);
    const std::vector<AttemptRecord> records =
        Play(bot, 40, [](const AttemptRecord& r) { return r.level < 20 || !r.won; });
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Game::User()->m_level, 21);
    for (const AttemptRecord& record : records) {
        if (record.won) continue;
        ASSERT_TRUE(record.death.has_value());
        EXPECT_TRUE(kPatternsWithNoWayThrough.count(record.death->pattern))
            << "level " << record.level << " lost on pattern " << record.death->pattern;
    }
}

TEST_F(BotPlayTest, TheOracleGetsThroughEveryPatternAloneButThoseWithNoWayThrough) {
    // Each pattern as every wave of a level at the speed of level 20, for a few waves: waves of
    // one pattern may follow each other in any level. A level of hole lines alone has nothing to
    // break and never ends, so what counts is getting through the waves alive.
    constexpr int kWaves = 4;
    const std::shared_ptr<Tarvo::GameData> data = Game::Data();
    const std::vector<Tarvo::Pattern> shipped = data->m_patterns;
    std::set<int> blocked;
    for (size_t p = 0; p < shipped.size(); ++p) {
        data->m_patterns = {shipped[p]};
        Restart(100 + p, 20);
        Tarvo::OracleBot bot(720);
        double end = 1e9;
        while (Engine::Time::Clock() < end && !GameController::IsGameOver()) {
            bot.Act();
            Step();
            // The last wave's lines are past the ring within a few seconds.
            if (GameController::Instance()->WaveIndex() == kWaves && end == 1e9)
                end = Engine::Time::Clock() + 5;
        }
        if (GameController::IsGameOver() && !GameController::Success())
            blocked.insert(static_cast<int>(p));
    }
    data->m_patterns = shipped;
    EXPECT_EQ(blocked, kPatternsWithNoWayThrough)
        << "patterns the oracle died on, alone at level 20: "
        << fmt::format("{}", fmt::join(blocked, ", "));
}

TEST_F(BotPlayTest, ABotChoosesOnceALevelWhetherToTakeAContinueAtTheRateItIsGiven) {
    Tarvo::GreedyBot bot(PersonsLimits());
    EXPECT_TRUE(bot.TakesContinue());  // every offer, until told otherwise
    for (const double rate : {0.0, 1.0}) {
        bot.SetContinueRate(rate, 5);
        EXPECT_EQ(bot.TakesContinue(), rate == 1);
    }
    bot.SetContinueRate(0.5, 5);
    int taken = 0;
    for (int level = 0; level < 100; ++level) {
        Load();
        Step();
        const bool takes = bot.TakesContinue();
        EXPECT_EQ(bot.TakesContinue(), takes);  // the same answer all through the level
        taken += takes ? 1 : 0;
    }
    EXPECT_GT(taken, 30);
    EXPECT_LT(taken, 70);
}

TEST_F(BotPlayTest, AFingerTurnsTheRingByTheDegreesAskedAndPressesAgainNearAnEdge) {
    auto* player = runtime.FindObjectOfType<Tarvo::PlayerController>();
    ASSERT_NE(player, nullptr);
    Tarvo::RingFinger finger;
    while (finger.Touch()) Step();
    Step();
    ASSERT_TRUE(GameController::IsGameStarted());
    float turned = 0;
    int pressesAgain = 0;
    const float start = player->m_angle;
    for (int frame = 0; frame < 40; ++frame) {
        const float asked = finger.Turn(*player, 11.5f);
        pressesAgain += asked == 0 ? 1 : 0;
        turned += asked;
        Step();
        ASSERT_NEAR(player->m_angle - start, turned, 1e-3f);
    }
    // 460 degrees take more than a screen's width of drag.
    EXPECT_GE(pressesAgain, 1);
    EXPECT_NEAR(turned, (40 - pressesAgain) * 11.5f, 1e-3f);
}

}  // namespace
