/*
 * Checks how a level is planned and how its waves are launched. When a scene loads, the controller
 * draws pattern indices until their summed spacing reaches the target; in play it launches them
 * one by one, spaced by their length and the current speed. Tests set patterns, level and
 * difficulty first, then call StartScene, and then either read the plan or step frames and inspect
 * the lines. Loops over several cases destroy the controller at the end of each round, so the next
 * scene starts with a fresh one.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "GameSceneTest.h"
#include "engine/core/Time.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"

namespace {

using Tarvo::GameController;
using Tarvo::LaserShape;
using Tarvo::PatternElement;

class GenerationTest : public GameSceneTest {
protected:
    // `count` one-line patterns, each of Duration 14 (farther ones arrive later).
    void ManyPatterns(int count) {
        data->m_patterns.clear();
        for (int i = 0; i < count; ++i) data->m_patterns.push_back(Wave({Line()}));
    }
    // Lines then fly through the centre untouched and the level is never decided.
    void RemoveBalls() {
        // The search returns a list of its own, so objects can be destroyed while it is walked.
        // Call this after StartScene, which creates the balls.
        for (Tarvo::Collision* ball : runtime.FindObjectsOfType<Tarvo::Collision>())
            runtime.DestroyImmediate(ball->gameObject());
    }
    // Tests index the result by pattern element, so they rely on the lines coming back in launch
    // order.
    std::vector<Engine::Transform*> Lines() const {
        std::vector<Engine::Transform*> lines;
        for (Tarvo::Move* move : runtime.FindObjectsOfType<Tarvo::Move>())
            lines.push_back(&move->transform());
        return lines;
    }
    static int TypeOf(const Engine::Transform& line) {
        return line.gameObject().GetComponentInChildren<Tarvo::Obstacle>()->Type();
    }
    // Signed launch angle in (-180, 180].
    static float AngleOf(const Engine::Transform& line) {
        // A rotation of 270 becomes -90, so lines from below have negative angles and the sign
        // tells the side.
        const float a = line.Rotation();
        return a > 180 ? a - 360 : a;
    }
};

TEST_F(GenerationTest, TheBaseSpeedGrowsWithTheLevelUpToFifty) {
    // The figures fit 3.5 + 0.13 per level: 3.63 at level 1, 4.8 at 10 and 10 at 50. Level 80 is
    // held to 50 before the difficulty applies, hence 10 * 1.2 = 12.
    EXPECT_NEAR(GameController::BaseSpeedFactor(1, 1), 3.63f, 1e-5);
    EXPECT_NEAR(GameController::BaseSpeedFactor(10, 1), 4.8f, 1e-5);
    EXPECT_NEAR(GameController::BaseSpeedFactor(50, 1), 10, 1e-5);
    EXPECT_NEAR(GameController::BaseSpeedFactor(80, 1.2f), 12, 1e-5);
}

// `eligible` is how many patterns, counted from the first, the level may draw from; the highest
// index in a plan is therefore one less.
struct EligibleCase {
    int level;
    int patterns;
    int eligible;
};

TEST_F(GenerationTest, ALevelDrawsOnlyFromItsFirstPatterns) {
    // The counts fit 10 + 3 per level: 13, 40 and 250. The last case has only 20 patterns, so 40
    // is cut to 20.
    for (const EligibleCase c :
         {EligibleCase{1, 300, 13}, {10, 300, 40}, {80, 300, 250}, {10, 20, 20}}) {
        ManyPatterns(c.patterns);
        User().m_level = c.level;
        // 3000 draws make it nearly certain that both ends of the range turn up. Even with 250
        // patterns, the chance of missing one given index is about e^-12 if all are equally
        // likely.
        StartScene(Engine::Curve::Constant(0, 100, TargetForPatterns(3000)));
        const std::vector<int>& plan = controller->LevelPlan();
        ASSERT_EQ(plan.size(), 3000u);
        EXPECT_EQ(*std::ranges::max_element(plan), c.eligible - 1) << "level " << c.level;
        EXPECT_EQ(*std::ranges::min_element(plan), 0);
        EXPECT_EQ(controller->LevelObjective(), 3000);
        runtime.DestroyImmediate(controller->gameObject());
    }
}

TEST_F(GenerationTest, AnyLevelNumberDrawsFromAValidRangeAndShowsItsNumbers) {
    // Levels the game never reaches, as a damaged profile can hold them.
    for (const EligibleCase c : {EligibleCase{-4, 300, 1}, {INT_MIN, 300, 1},
                                 {720000000, 300, 300}, {INT_MAX, 300, 300}}) {
        ManyPatterns(c.patterns);
        User().m_level = c.level;
        // The curve spans the whole int range, so every level in the table lies inside it.
        StartScene(Engine::Curve::Constant(INT_MIN, INT_MAX, TargetForPatterns(3000)));
        const std::vector<int>& plan = controller->LevelPlan();
        ASSERT_EQ(plan.size(), 3000u) << "level " << c.level;
        EXPECT_EQ(*std::ranges::max_element(plan), c.eligible - 1) << "level " << c.level;
        EXPECT_EQ(*std::ranges::min_element(plan), 0);
        EXPECT_EQ(controller->m_levelCurrent->m_text, std::to_string(c.level));
        // Widened to 64 bits because INT_MAX + 1 does not fit an int. The labels show the stored
        // level as it is; only the draw range is limited.
        EXPECT_EQ(controller->m_levelNext->m_text, std::to_string(int64_t{c.level} + 1));
        runtime.DestroyImmediate(controller->gameObject());
    }
}

TEST_F(GenerationTest, ADifficultyOutsideTheGamesRangeIsHeldToIt) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct DifficultyCase {
        float stored;
        float used;
    };
    for (const DifficultyCase c : {DifficultyCase{0, 0.8f}, {-1, 0.8f}, {-kInfinity, 0.8f},
                                   {kNaN, 1}, {kInfinity, 1.2f}, {1e30f, 1.2f}}) {
        // TargetForPatterns reads the difficulty from the profile, so the value expected after
        // limiting is put there first and the raw one only afterwards. If the controller used the
        // raw value, the plan would not come out at 20 waves.
        User().m_coefDifficulty = c.used;
        const float target = TargetForPatterns(20);
        User().m_coefDifficulty = c.stored;
        StartScene(Engine::Curve::Constant(0, 100, target));
        EXPECT_EQ(controller->LevelPlan().size(), 20u) << "difficulty " << c.stored;
        RemoveBalls();
        controller->StartGame();
        Step();
        EXPECT_NEAR(controller->WaveDelay(),
                    9 / (GameController::BaseSpeedFactor(1, c.used) + controller->PlayTime() / 20),
                    1e-4)
            << "difficulty " << c.stored;
        runtime.DestroyImmediate(controller->gameObject());
    }
}

TEST_F(GenerationTest, ATargetNoPlanCanReachStopsAtTheWaveBound) {
    // No realistic number of waves adds up to this target, so without a bound the planning loop
    // would go on practically for ever.
    StartScene(Engine::Curve::Constant(0, 100, 1e30f));
    EXPECT_EQ(controller->LevelPlan().size(), 10000u);
    EXPECT_EQ(log->Count("level 1 would need more than 10000 waves; its plan stops there"), 1);
}

TEST_F(GenerationTest, ANonPositiveTargetGivesAnEmptyPlan) {
    StartScene(Engine::Curve::Constant(0, 100, -1));
    EXPECT_TRUE(controller->LevelPlan().empty());
    EXPECT_EQ(controller->LevelObjective(), 0);
    // Starting such a level must be harmless: a second of play launches nothing and reads no entry
    // of the empty plan.
    controller->StartGame();
    RunFor(1);
    EXPECT_TRUE(Lines().empty());
}

struct SpacingCase {
    int level;
    float distanceOffset;  // Duration = 14 + offset
    float playTime;        // seconds of play before the wave is looked at
    float figure;          // the spacing worked out by hand, if any
};

// Right after a wave leaves, the next one is (Duration - 5) / F away, F = B + play time / 20.
TEST_F(GenerationTest, WavesAreSpacedByTheirDurationAtTheCurrentSpeed) {
    // By hand: (14 - 5) / 3.63 = 2.479 and (20 - 5) / 4.8 = 3.125. The third case has no figure,
    // because its wave leaves at the first chance after 20 s and not exactly then.
    for (const SpacingCase c : {SpacingCase{1, 0, 0, 2.479f}, {10, 6, 0, 3.125f}, {10, 6, 20, 0}}) {
        PatternElement line = Line();
        line.m_distanceOffset = c.distanceOffset;
        data->m_patterns = {Wave({line})};
        User().m_level = c.level;
        StartScene(Engine::Curve::Constant(0, 100, 1000));
        RemoveBalls();
        controller->StartGame();
        Step();  // the first wave leaves in the first frame of play
        ASSERT_EQ(controller->WaveIndex(), 1);
        // Up to the first wave that leaves at that play time or later.
        for (int frames = 0; c.playTime > 0 && frames < 10000; ++frames) {
            const int waves = controller->WaveIndex();
            Step();
            if (controller->WaveIndex() > waves && controller->PlayTime() >= c.playTime) break;
        }
        const float f = GameController::BaseSpeedFactor(c.level, 1) + controller->PlayTime() / 20;
        EXPECT_NEAR(controller->WaveDelay(), (14 + c.distanceOffset - 5) / f, 1e-4);
        if (c.figure > 0) {
            EXPECT_NEAR(controller->WaveDelay(), c.figure, 1e-3);
        }
        runtime.DestroyImmediate(controller->gameObject());
    }
    // The hand figure for exactly 20 s of play: 15 / (4.8 + 1) = 2.586.
    EXPECT_NEAR((20.0f - 5) / (GameController::BaseSpeedFactor(10, 1) + 20.0f / 20), 2.586f, 1e-3);
}

TEST_F(GenerationTest, AFrameThatOvershootsTheSpacingDoesNotCarryItOver) {
    StartScene(Engine::Curve::Constant(0, 100, 1000));
    RemoveBalls();
    controller->StartGame();
    Step();
    // The first spacing is about 2.479 s, so the ninth frame of 0.3 s passes it by roughly 0.22 s.
    // The next delay must still be the full 9 / F and not be shortened by that excess.
    backend.SetStep(0.3f);
    while (controller->WaveDelay() > 0) {
        const float left = controller->WaveDelay();
        Step();
        // The delay falls in each frame until a wave leaves and sets it anew, so a rise marks the
        // launch.
        if (controller->WaveDelay() > left) break;  // the next wave left in this frame
    }
    const float f = GameController::BaseSpeedFactor(1, 1) + controller->PlayTime() / 20.0f;
    EXPECT_NEAR(controller->WaveDelay(), (14.0f - 5.0f) / f, 1e-4);
}

TEST_F(GenerationTest, WavesComeFromAboveOrBelowWithTheirOffsets) {
    PatternElement offset = Line();
    offset.m_offset = 30;
    data->m_patterns = {Wave({Line(), offset})};
    StartScene(Engine::Curve::Constant(0, 100, 1000));
    RemoveBalls();
    controller->StartGame();
    bool above = false, below = false;
    for (int wave = 0; wave < 40; ++wave) {
        // Old lines are cleared first, so whatever Lines() finds next belongs to a single wave.
        for (Engine::Transform* line : Lines()) runtime.DestroyImmediate(line->gameObject());
        for (int f = 0; Lines().empty() && f < 1000; ++f) Step();
        const std::vector<Engine::Transform*> lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        const float base = AngleOf(*lines[0]);
        // The second line keeps its offset of 30 from the first, whichever side the wave came
        // from; std::remainder compares the angles without regard to full turns.
        EXPECT_NEAR(std::remainder(AngleOf(*lines[1]) - base, 360.0f), 30, 1e-3);
        EXPECT_EQ(base, std::round(base));
        if (base > 0)
            EXPECT_TRUE(base >= 40 && base < 140) << base;
        else
            EXPECT_TRUE(base <= -40 && base >= -139) << base;
        (base > 0 ? above : below) = true;
    }
    EXPECT_TRUE(above && below);
}

TEST_F(GenerationTest, ASwapExchangesTheBallTypesAndHolesStayTypeTwo) {
    PatternElement hole = Line(LaserShape::Hole, 0);
    hole.m_offset = 10;
    PatternElement second = Line(LaserShape::Normal, 1);
    second.m_offset = 20;
    data->m_patterns = {Wave({Line(LaserShape::Normal, 0), hole, second})};
    StartScene(Engine::Curve::Constant(0, 100, 1000));
    RemoveBalls();
    controller->StartGame();
    bool swapped = false, kept = false;
    for (int wave = 0; wave < 30; ++wave) {
        for (Engine::Transform* line : Lines()) runtime.DestroyImmediate(line->gameObject());
        controller->DestroyableCount = 0;  // keep the launch test open
        for (int f = 0; Lines().empty() && f < 1000; ++f) Step();
        const std::vector<Engine::Transform*> lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(TypeOf(*lines[1]), 2);
        // The outer lines are declared 0 and 1, so the sum is 1 whether or not they were
        // exchanged; a swap of only one would give 0 or 2. The hole was declared as type 0 and
        // must still read 2.
        EXPECT_EQ(TypeOf(*lines[0]) + TypeOf(*lines[2]), 1);
        (TypeOf(*lines[0]) == 1 ? swapped : kept) = true;
    }
    EXPECT_TRUE(swapped && kept);
}

TEST_F(GenerationTest, SpeedModifiersScaleTheWaveSpeed) {
    PatternElement fast = Line();
    fast.m_speedModifier = 1.5f;
    data->m_patterns = {Wave({Line(), fast})};
    StartScene(Engine::Curve::Constant(0, 100, 1000));
    controller->StartGame();
    Step();
    const auto moves = runtime.FindObjectsOfType<Tarvo::Move>();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[1]->m_speed, 1.5f * moves[0]->m_speed);
    // One frame of 1/60 s has been played, and play time adds a twentieth of itself to the base:
    // 3.63 + 0.00083.
    EXPECT_NEAR(moves[0]->m_speed, 3.63f + (1.0f / 60) / 20, 1e-5);
}

TEST_F(GenerationTest, AContinuedLevelLaunchesOnlyTheCountedLinesItStillNeeds) {
    // Only the Normal line counts towards the objective, so 50 waves make an objective of 50, and
    // a share of 0.62 starts at 31 with 19 left.
    data->m_patterns = {Wave({Line(), Line(LaserShape::Hole), Line(LaserShape::Tiny)})};
    User().m_continue = 0.62f;
    StartScene(Engine::Curve::Constant(0, 100, TargetForPatterns(50)));
    ASSERT_EQ(controller->LevelProgression(), 31);
    RemoveBalls();  // nothing breaks
    controller->StartGame();
    backend.SetStep(0.25);
    // Spacings start near 2.48 s and shrink as play goes on, so 50 waves need less than about 124
    // s.
    RunFor(500);  // every wave of the plan
    ASSERT_EQ(controller->WaveIndex(), 50);
    int holes = 0, tiny = 0;
    for (Engine::Transform* line : Lines()) {
        holes += line->gameObject().Name() == "LineHole(Clone)";
        tiny += line->gameObject().Name() == "LineTiny(Clone)";
    }
    EXPECT_EQ(controller->DestroyableCount, 50 - 31);  // one-way Normal lines still needed
    EXPECT_EQ(holes, 50);                              // one per wave, always launched
    // Waves 1 to 18 launch a Tiny line each. In wave 19 the Normal line comes first and brings 31
    // + 19 to 50, so the Tiny line after it is already skipped.
    EXPECT_EQ(tiny, 18);  // skipped once the count is reached, also in the wave that reached it
}

}  // namespace
