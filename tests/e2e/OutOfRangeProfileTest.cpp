/*
 * Plays one idle attempt for each of a list of extreme profiles, all in the same game session.
 * Each case overwrites the live user data in memory and hands over to a `LevelRunner`, which must
 * report the attempt as played and not as timed out. The idle bot brings the attempt to its end by
 * losing, so no case depends on skill.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "GameScene.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"

namespace {

using Tarvo::LevelRunner;
using Tarvo::UserData;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct ProfileCase {
    std::string name;
    std::function<void(UserData&)> set;
};

using OutOfRangeProfileTest = GameScene;

// Values a damaged or hand-edited profile can hold and the game never writes: each attempt
// still starts, plays and ends in a few seconds.
TEST_F(OutOfRangeProfileTest, EveryAttemptStartsAndEnds) {
    const ProfileCase cases[] = {
        {"level -4", [](UserData& u) { u.m_level = -4; }},
        {"level INT_MIN", [](UserData& u) { u.m_level = INT_MIN; }},
        {"level 720000000", [](UserData& u) { u.m_level = 720000000; }},
        {"level INT_MAX", [](UserData& u) { u.m_level = INT_MAX; }},
        {"difficulty 0", [](UserData& u) { u.m_coefDifficulty = 0; }},
        {"difficulty -1", [](UserData& u) { u.m_coefDifficulty = -1; }},
        {"difficulty NaN", [](UserData& u) { u.m_coefDifficulty = kNaN; }},
        {"difficulty infinite", [](UserData& u) { u.m_coefDifficulty = kInfinity; }},
        {"difficulty 1e30", [](UserData& u) { u.m_coefDifficulty = 1e30f; }},
        {"continue NaN", [](UserData& u) { u.m_continue = kNaN; }},
        {"continue 1e30", [](UserData& u) { u.m_continue = 1e30f; }},
        {"continue infinite", [](UserData& u) { u.m_continue = kInfinity; }},
        {"continue -1", [](UserData& u) { u.m_continue = -1; }},
        {"advert counters INT_MAX", [](UserData& u) {
             u.m_forcedAd = INT_MAX;
             u.m_forcedAdGameCount = INT_MAX;
         }},
    };
    // Each case begins from a default profile, so neither the previous case's value nor what its
    // attempt changed carries over into the next.
    for (const ProfileCase& c : cases) {
        *Tarvo::Game::User() = UserData();
        c.set(*Tarvo::Game::User());
        Tarvo::IdleBot bot;
        LevelRunner runner(
            [this] {
                Step();
                // True lets the run go on; this callback never interrupts, so an outcome other
                // than `Played` comes from the game or the time limit.
                return true;
            },
            bot);
        // EXPECT lets the remaining cases run after a failure, and the name tells which value
        // caused it.
        EXPECT_EQ(runner.Run(1, 120), LevelRunner::Outcome::Played) << c.name;
    }
}

}  // namespace
