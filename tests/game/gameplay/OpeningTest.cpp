#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "engine/core/Random.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Collision.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/Obstacle.h"
#include "game/localisation/LanguageManager.h"

namespace {

using Tarvo::LaserShape;
using Tarvo::LevelOpening;
using Tarvo::OpeningWave;

// A level 1 that teaches: two lines of type 0, then two of type 1, then a hole line, each
// wave with its hint; patterns 0 to 3 are the ordinary ones.
class OpeningTest : public GameSceneTest {
protected:
    static constexpr int kOrdinary = 4;

    OpeningTest() {
        for (int i = 1; i < kOrdinary; ++i) data->m_patterns.push_back(Wave({Line(), Line()}));
    }

    void AddTeachingOpening() {
        data->m_patterns.push_back(Wave({Line(LaserShape::Normal, 0), Line(LaserShape::Normal, 0)}));
        data->m_patterns.push_back(Wave({Line(LaserShape::Normal, 1), Line(LaserShape::Normal, 1)}));
        data->m_patterns.push_back(Wave({Line(LaserShape::Hole)}));
        LevelOpening opening;
        opening.m_levelNumber = 1;
        // The other colour comes from where the first did, so the ring must turn for it.
        opening.m_waves = {{kOrdinary, "hint.one"}, {kOrdinary + 1, "hint.other", true},
                           {kOrdinary + 2, "hint.hole"}};
        data->m_openings = {opening};
    }

    // The scene with a hint text and its fade wired, lines flying through an empty ring.
    void StartPlaying(float target) {
        StartScene(Engine::Curve::Constant(0, 100, target), [&](Tarvo::GameController& c) {
            Engine::GameObject& hint = Engine::GameObject::Create("Hint");
            c.m_hintText = Engine::Ref(&hint.AddComponent<Engine::Text>());
            auto& fade = hint.AddComponent<Engine::AnimationPlayer>();
            fade.m_playAutomatically = false;
            fade.m_clip = std::make_shared<Engine::AnimationClip>("Fade");
            fade.m_clip->AddCurve("", Engine::AnimatedProperty::Alpha,
                                  Engine::Curve::Constant(0, 5, 1));
            c.m_hintAnimation = Engine::Ref(&fade);
        });
        for (Tarvo::Collision* ball : runtime.FindObjectsOfType<Tarvo::Collision>())
            runtime.DestroyImmediate(ball->gameObject());
        controller->StartGame();
    }

    // Steps until the next wave has left; the types of the lines it launched (their launch
    // angles in `angles`).
    std::vector<int> NextWaveTypes() {
        const int waves = controller->WaveIndex();
        const std::vector<Tarvo::Move*> before = runtime.FindObjectsOfType<Tarvo::Move>();
        while (controller->WaveIndex() == waves) Step();
        std::vector<int> types;
        for (Tarvo::Move* move : runtime.FindObjectsOfType<Tarvo::Move>())
            if (std::ranges::find(before, move) == before.end()) {
                types.push_back(move->gameObject().GetComponentInChildren<Tarvo::Obstacle>()->Type());
                angles.push_back(move->transform().Rotation());
            }
        return types;
    }

    std::string HintText() const { return controller->m_hintText->m_text; }
    bool HintFading() const { return controller->m_hintAnimation->IsPlaying(); }

    void EndScene() { runtime.DestroyImmediate(controller->gameObject()); }

    std::vector<float> angles;
};

TEST_F(OpeningTest, ALevelBeginsWithItsOpeningAndThenDrawsAsItWouldWithout) {
    const float target = TargetForPatterns(12);
    Engine::Random::InitState(7);
    StartScene(Engine::Curve::Constant(0, 100, target));
    const std::vector<int> without = controller->LevelPlan();
    const float objectiveWithout = controller->LevelObjective();
    EndScene();

    AddTeachingOpening();
    Engine::Random::InitState(7);
    StartScene(Engine::Curve::Constant(0, 100, target));
    std::vector<int> expected = {kOrdinary, kOrdinary + 1, kOrdinary + 2};
    expected.insert(expected.end(), without.begin(), without.end());
    EXPECT_EQ(controller->LevelPlan(), expected);
    // The opening's four one-way lines count; its hole line does not.
    EXPECT_EQ(controller->LevelObjective(), objectiveWithout + 4);
    EndScene();

    // Another level has no opening and never draws the patterns an opening keeps.
    User().m_level = 2;
    StartScene(Engine::Curve::Constant(0, 100, TargetForPatterns(500)));
    for (int pattern : controller->LevelPlan()) EXPECT_LT(pattern, kOrdinary);
}

TEST_F(OpeningTest, OpeningWavesKeepTheirColoursAndTheDirectionTheyAreToldWhateverTheSeed) {
    AddTeachingOpening();
    int newDirections = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        StartPlaying(TargetForPatterns(3));
        angles.clear();
        EXPECT_EQ(NextWaveTypes(), (std::vector<int>{0, 0})) << "seed " << seed;
        EXPECT_EQ(NextWaveTypes(), (std::vector<int>{1, 1})) << "seed " << seed;
        EXPECT_EQ(NextWaveTypes(), (std::vector<int>{2})) << "seed " << seed;
        ASSERT_EQ(angles.size(), 5u);
        EXPECT_EQ(angles[2], angles[0]) << "seed " << seed;
        EXPECT_EQ(angles[3], angles[0]) << "seed " << seed;
        if (angles[4] != angles[0]) ++newDirections;
        EndScene();
    }
    EXPECT_GT(newDirections, 6);
}

TEST_F(OpeningTest, EachHintShowsWithItsWaveTheFirstTimeOnlyAndIsKeptInTheProfile) {
    AddTeachingOpening();
    StartPlaying(TargetForPatterns(3));
    EXPECT_EQ(HintText(), "");
    const std::vector<std::string> keys = {"hint.one", "hint.other", "hint.hole"};
    for (size_t wave = 0; wave < keys.size(); ++wave) {
        NextWaveTypes();
        EXPECT_EQ(HintText(), Tarvo::LanguageManager::GetStringForKey(keys[wave]));
        EXPECT_TRUE(HintFading());
        EXPECT_EQ(User().m_hintsShown,
                  std::vector<std::string>(keys.begin(), keys.begin() + wave + 1));
    }
    // The ordinary waves that follow show nothing new.
    NextWaveTypes();
    EXPECT_EQ(HintText(), Tarvo::LanguageManager::GetStringForKey("hint.hole"));
    EndScene();

    // The next attempt at the level meets the same waves without their hints.
    StartPlaying(TargetForPatterns(3));
    for (size_t wave = 0; wave < keys.size(); ++wave) NextWaveTypes();
    EXPECT_EQ(HintText(), "");
    EXPECT_FALSE(HintFading());
    EXPECT_EQ(User().m_hintsShown, keys);
}

// A wave that launches no line shows no hint and keeps none: the player has yet to meet it.
struct SilentWaveCase {
    const char* name;
    void (*prepare)(Tarvo::UserData&, Tarvo::GameData&);
    std::vector<std::vector<int>> launched;  // the types each opening wave launches
    std::vector<std::string> kept;
};

class SilentWaveTest : public OpeningTest, public ::testing::WithParamInterface<SilentWaveCase> {};

TEST_P(SilentWaveTest, AnOpeningWaveThatLaunchesNoLineNeitherShowsNorKeepsItsHint) {
    const SilentWaveCase& c = GetParam();
    AddTeachingOpening();
    c.prepare(User(), *data);
    StartPlaying(TargetForPatterns(3));
    const std::vector<std::string> keys = {"hint.one", "hint.other", "hint.hole"};
    std::string shown;
    for (size_t wave = 0; wave < keys.size(); ++wave) {
        EXPECT_EQ(NextWaveTypes(), c.launched[wave]) << "wave " << wave;
        if (!c.launched[wave].empty()) shown = Tarvo::LanguageManager::GetStringForKey(keys[wave]);
        EXPECT_EQ(HintText(), shown) << "wave " << wave;
    }
    EXPECT_EQ(User().m_hintsShown, c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Opening, SilentWaveTest,
    ::testing::Values(
        // A continue of the whole leaves one counted line to launch, the first wave's first.
        SilentWaveCase{"ObjectiveAlmostFull",
                       [](Tarvo::UserData& user, Tarvo::GameData&) { user.m_continue = 1; },
                       {{0}, {}, {2}},
                       {"hint.one", "hint.hole"}},
        SilentWaveCase{"OneWayLinesWithoutATemplate",
                       [](Tarvo::UserData&, Tarvo::GameData& data) { data.m_lineNormal = {}; },
                       {{}, {}, {2}},
                       {"hint.hole"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
