/*
 * Follows a level from the menu through play to its decision and the timed steps after it, along
 * with the counters saved in the user's profile. Tests set the profile or patterns first, because
 * StartScene builds the level from them, and then start play. Break and SegmentGone publish the
 * records that balls and segments would send, so progress and wins can be tested without real
 * contacts. For the timeline, Decide returns the clock time of the decision and RunTo moves to
 * moments just before and after each due time.
 */
#include "game/gameplay/GameController.h"

#include <limits>

#include "GameSceneTest.h"
#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/Game.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/KillEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace {

using Tarvo::GameController;
using Tarvo::NotificationSystem;

// Writes down when each end-of-level record arrives.
class EndLevelListener : public Engine::Component, public Tarvo::Handles<Tarvo::EndLevelEvent> {
public:
    // Stored on the same clock that Decide reads, so subtracting the two gives the delay since the
    // decision.
    void HandleEvent(const Tarvo::EndLevelEvent&) { times.push_back(Engine::Time::Clock()); }
    std::vector<double> times;
};

class GameControllerTest : public GameSceneTest {
protected:
    EndLevelListener& Listen() {
        auto& l = Engine::GameObject::Create("Listener").AddComponent<EndLevelListener>();
        NotificationSystem::Subscribe(l);
        return l;
    }
    // Adds to the progress while the level is undecided; the type sets the colour the HUD takes.
    static void Break(int type = 0) { NotificationSystem::Publish(Tarvo::DestroyLineEvent(type)); }
    // Stands for a segment leaving play. This record, not the break, is what makes the controller
    // check for a win.
    static void SegmentGone() { NotificationSystem::Publish(Tarvo::DestroyableCountUpdateEvent()); }
    // Decides the level at t, in 1/100 s frames so the checks around each due time are close.
    double Decide(bool success) {
        backend.SetStep(0.01);
        controller->StartGame();
        // Runs the first frame of play before the clock is read. No frame passes between the
        // reading and GameOver, so the due times count from exactly t.
        Step();
        const double t = Engine::Time::Clock();
        controller->GameOver(success);
        return t;
    }
    // Takes an absolute time, so a frame that overshoots one target does not push the later ones
    // back.
    void RunTo(double clock) { RunFor(clock - Engine::Time::Clock()); }
    // Lines that stay far out: nothing reaches the ring during the test.
    void FarLinesOnly() {
        Tarvo::PatternElement far = Line();
        far.m_distanceOffset = 10000;
        data->m_patterns = {Wave({far})};
    }
};

TEST_F(GameControllerTest, TheMenuLaunchesNothingAndItsClockStands) {
    StartScene(Engine::Curve::Constant(0, 1, 30));
    // Well past the one second after which an automatic start would come, so a level that started
    // by itself would show here.
    RunFor(3);
    EXPECT_FALSE(GameController::IsGameStarted());
    EXPECT_EQ(LinesInFlight(), 0);
    EXPECT_EQ(controller->PlayTime(), 0);
    EXPECT_EQ(log->Count("Game.AutoStart  : False"), 1);
}

TEST_F(GameControllerTest, AutomaticStartComesOneSecondAfterTheLoadAndATouchComesFirst) {
    // Set before the scene starts, because the controller reads the flag while loading and clears
    // it.
    Tarvo::Game::SetAutoStart(true);
    StartScene(Engine::Curve::Constant(0, 1, 30));
    EXPECT_FALSE(Tarvo::Game::AutoStart());  // consumed
    EXPECT_FALSE(controller->m_menuUI->ActiveSelf());
    EXPECT_TRUE(controller->m_levelCompleteText->gameObject().ActiveSelf());
    EXPECT_EQ(controller->m_levelCompleteText->m_text, "title.level 1");
    // The two runs enclose the due time: 0.95 s is too early, 1.05 s is past it.
    RunFor(0.95);
    EXPECT_FALSE(GameController::IsGameStarted());
    RunFor(0.1);
    EXPECT_TRUE(GameController::IsGameStarted());
    // The line shows the state before the call: False for the start that takes effect, True for a
    // repeated one.
    EXPECT_EQ(log->Count("StartGame0:  False"), 1);
    EXPECT_FALSE(controller->m_levelCompleteText->gameObject().ActiveSelf());

    // The first wave leaves in the first frame of play.
    EXPECT_EQ(LinesInFlight(), 1);
    GameController::StartGameStatic();  // a second start only writes its line
    EXPECT_EQ(log->Count("StartGame0:  True"), 1);
}

TEST_F(GameControllerTest, PercentIsTruncatedAndCappedAndTheBarFollows) {
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(8)));
    ASSERT_EQ(controller->LevelObjective(), 8);
    // 7 of 8 is 87.5 percent, shown as 87. Two more breaks make 9 of 8, which is held at 100 with
    // a full bar.
    for (int i = 0; i < 7; ++i) Break();
    EXPECT_EQ(GameController::Percent(), 87);
    EXPECT_EQ(controller->m_score->m_text, "87%");
    Break();
    Break();
    EXPECT_EQ(GameController::Percent(), 100);
    EXPECT_FLOAT_EQ(controller->m_levelProgression->Value(), 1);
}

TEST_F(GameControllerTest, WinningNeedsTheObjectiveAndNoCountedSegmentLeftWhenOneGoes) {
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)));
    controller->StartGame();
    // Set by hand: no frame runs after StartGame, so no wave has been launched to raise it. The
    // two SegmentGone calls take it from 2 to 1 to 0, and the win comes at 0.
    controller->DestroyableCount = 2;  // two counted lines in flight
    Break();
    Break();  // the objective is reached...
    SegmentGone();
    EXPECT_FALSE(GameController::IsGameOver());  // ...but one counted segment is still out
    SegmentGone();
    EXPECT_TRUE(GameController::IsGameOver());
    EXPECT_TRUE(GameController::Success());
    EXPECT_TRUE(controller->m_levelProgressionCircleNext->Enabled());
}

TEST_F(GameControllerTest, TheFirstDecisionStandsAndLateBreaksOnlyColour) {
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)));
    controller->StartGame();
    NotificationSystem::Publish(Tarvo::KillEvent());
    // The kill has already decided the level as lost, so this call must change neither the result
    // nor the count of games, which stays at 1 below.
    controller->GameOver(true);
    EXPECT_FALSE(GameController::Success());
    EXPECT_FALSE(controller->m_levelProgressionCircleNext->Enabled());
    Break(1);
    EXPECT_EQ(controller->LevelProgression(), 0);
    EXPECT_EQ(controller->m_levelCurrent->m_color, GameController::SkinColor(1));
    EXPECT_EQ(User().m_forcedAdGameCount, 1);
}

TEST_F(GameControllerTest, AWinPutsTheMarkerInTheHudsColourUnderTheNumberInInk) {
    const Engine::Color ink{0.03f, 0.03f, 0.07f, 1};
    // The callback adjusts the controller before it starts, so its start-up already sees the ink
    // and the hidden marker.
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(1)), [&](GameController& c) {
        c.m_levelNextInk = ink;
        c.m_levelProgressionCircleNext->SetEnabled(false);  // as the scene places it
    });
    Engine::Text& next = *controller->m_levelNext;
    Engine::Image& marker = *controller->m_levelProgressionCircleNext;
    controller->StartGame();
    Break(1);
    EXPECT_EQ(next.m_color, GameController::SkinColor(1));  // no marker yet: the number is tinted
    // The objective of one break is met and no counted line is out, so this record wins the level
    // and brings up the marker.
    SegmentGone();
    ASSERT_TRUE(GameController::Success());
    EXPECT_TRUE(marker.Enabled());
    EXPECT_EQ(marker.m_color, GameController::SkinColor(1));
    EXPECT_EQ(next.m_color, ink);
    Break(0);  // a break after the win paints the marker, and the number stays readable on it
    EXPECT_EQ(marker.m_color, GameController::SkinColor(0));
    EXPECT_EQ(next.m_color, ink);
}

TEST_F(GameControllerTest, TheNextLevelStartsWithoutTheScoresGlowOfTheLast) {
    // The score's font material outlives the scene, as a font's shared material does.
    auto material = std::make_shared<Engine::Material>(nullptr, "Score");
    // Used for both scenes, so the second score gets the very material the first one lit.
    auto shareMaterial = [&](GameController& c) { c.m_score->m_material = material; };
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)), shareMaterial);
    controller->StartGame();
    Break(1);
    ASSERT_TRUE(material->IsKeywordEnabled(Engine::SdfFontAsset::kGlowKeyword));
    EXPECT_EQ(material->GetColor(Engine::SdfFontAsset::kGlowColor), GameController::SkinColor(1));

    // The next level: a fresh controller and HUD over the same material.
    Engine::Destroy(controller->gameObject());
    // The HUD is removed separately from the controller. Engine::Destroy waits for the frame,
    // hence the Step before the new scene.
    Engine::Destroy(controller->m_gameUI.Get());
    Step();
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)), shareMaterial);
    // Checked before any break of the new level, so it is the start of the scene that has to put
    // the glow out.
    EXPECT_FALSE(material->IsKeywordEnabled(Engine::SdfFontAsset::kGlowKeyword));
    controller->StartGame();
    Break(0);  // the new level's first break lights it in that ball's colour
    EXPECT_TRUE(material->IsKeywordEnabled(Engine::SdfFontAsset::kGlowKeyword));
    EXPECT_EQ(material->GetColor(Engine::SdfFontAsset::kGlowColor), GameController::SkinColor(0));
}

TEST_F(GameControllerTest, TheLostTimelineEndsAtHalfASecondAndHidesTheRingAtOne) {
    FarLinesOnly();
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)));
    EndLevelListener& listener = Listen();
    const double t = Decide(false);
    RunTo(t + 0.49);
    EXPECT_TRUE(listener.times.empty());
    RunTo(t + 0.51);
    ASSERT_EQ(listener.times.size(), 1u);
    // The tolerance is one frame of 0.01 s and a little for rounding, since a due step runs in the
    // first frame that reaches its time.
    EXPECT_NEAR(listener.times[0] - t, 0.5, 0.011);
    EXPECT_FALSE(controller->m_gameUI->ActiveSelf());
    EXPECT_FALSE(GameController::IsBurst());
    RunTo(t + 0.99);
    EXPECT_TRUE(ring->ActiveSelf());
    RunTo(t + 1.01);
    EXPECT_FALSE(ring->ActiveSelf());
    // A loss keeps the level number and lowers the difficulty coefficient below 1.
    EXPECT_EQ(User().m_level, 1);
    EXPECT_LT(User().m_coefDifficulty, 1);
}

TEST_F(GameControllerTest, TheWonTimelineBurstsAtOneSecondAndHidesTheRingAtFour) {
    FarLinesOnly();
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(1)));
    EndLevelListener& listener = Listen();
    // GameOver is called directly, so the level counts as won without its objective being met.
    const double t = Decide(true);
    RunTo(t + 0.51);
    ASSERT_EQ(listener.times.size(), 1u);
    EXPECT_NEAR(listener.times[0] - t, 0.5, 0.011);
    // The flag is already set at the end-of-level record, half a second before the burst object
    // appears.
    EXPECT_TRUE(GameController::IsBurst());
    RunTo(t + 0.99);
    EXPECT_EQ(Engine::GameObject::Find("Burst(Clone)"), nullptr);
    RunTo(t + 1.01);
    EXPECT_NE(Engine::GameObject::Find("Burst(Clone)"), nullptr);
    RunTo(t + 3.99);
    EXPECT_TRUE(ring->ActiveSelf());
    RunTo(t + 4.01);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_EQ(User().m_level, 2);
    EXPECT_TRUE(GameController::IsBurst());  // until the scene is left
}

TEST_F(GameControllerTest, OnlyPlayTimeCountsTowardsForcedAdverts) {
    FarLinesOnly();
    StartScene(Engine::Curve::Constant(0, 1, 1000));
    RunFor(2);  // the menu does not count
    controller->StartGame();
    backend.SetStep(0.1);
    RunFor(12.9);
    EXPECT_NEAR(controller->PlayTime(), 12.9, 0.01);
    controller->GameOver(false);
    // Whole seconds are stored: 12.9 s of play gives 12. Had the 2 s in the menu counted, 14.9 s
    // would have given 14.
    EXPECT_EQ(User().m_forcedAd, 12);
}

TEST_F(GameControllerTest, AContinueStartsFromItsShareOfTheNewObjective) {
    User().m_continue = 0.62f;
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(50)));
    ASSERT_EQ(controller->LevelObjective(), 50);
    // 0.62 of 50 is 31 breaks, which reads as 62 percent again. The share is used up by this, so
    // it cannot be applied to a second level.
    EXPECT_FLOAT_EQ(controller->LevelProgression(), 31);
    EXPECT_EQ(GameController::Percent(), 62);
    EXPECT_EQ(controller->m_score->m_text, "62%");
    EXPECT_FALSE(GameController::ContinueAvailable());
    EXPECT_EQ(User().m_continue, 0);
}

TEST_F(GameControllerTest, AContinueShareTheGameNeverWritesIsNoneOrLeavesOneLineToBreak) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct ShareCase {
        float share;
        float progress;
        bool applied;
    };
    // NaN and a negative share count as none, so progress is 0 and a continue is still available.
    // A share of 1 or more, infinity included, stops at 49 of 50, leaving one line to break.
    for (const ShareCase c : {ShareCase{kNaN, 0, false}, {-1, 0, false}, {1, 49, true},
                              {1e30f, 49, true}, {std::numeric_limits<float>::infinity(), 49, true}}) {
        User().m_continue = c.share;
        StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(50)));
        ASSERT_EQ(controller->LevelObjective(), 50);
        EXPECT_EQ(controller->LevelProgression(), c.progress) << "share " << c.share;
        EXPECT_EQ(GameController::ContinueAvailable(), !c.applied) << "share " << c.share;
        // The stored share is cleared in every case, including those where it was not applied.
        EXPECT_EQ(User().m_continue, 0) << "share " << c.share;
        // Removes this case's controller at once, so the next StartScene does not begin beside it.
        runtime.DestroyImmediate(controller->gameObject());
    }
}

TEST_F(GameControllerTest, AContinueOfTheWholeLaunchesTheLineWhoseBreakWins) {
    FarLinesOnly();
    // With an objective of 5, a whole share gives a progress of 4. The one launched line supplies
    // the fifth break, and its segment's going then decides the win.
    User().m_continue = 1;
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(5)));
    controller->StartGame();
    Step();  // the first wave
    ASSERT_EQ(LinesInFlight(), 1);
    Break();
    SegmentGone();
    EXPECT_TRUE(GameController::Success());
}

// At the bound the profile's loader keeps, so the saved counters load without a correction.
TEST_F(GameControllerTest, ForcedAdvertCountersStopAtTheProfilesBoundAndLoadAsSaved) {
    constexpr int kMax = Tarvo::UserData::kMaxCounter;
    FarLinesOnly();
    // Three seconds of play would carry this past the bound from one below it, and the other
    // counter starts on the bound. Both must end exactly at kMax.
    User().m_forcedAd = kMax - 1;
    User().m_forcedAdGameCount = kMax;
    StartScene(Engine::Curve::Constant(0, 1, 1000));
    controller->StartGame();
    RunFor(3);
    controller->GameOver(false);
    EXPECT_EQ(User().m_forcedAd, kMax);
    EXPECT_EQ(User().m_forcedAdGameCount, kMax);

    Tarvo::Game::SaveUser();
    // Wipes the profile in memory, so the values checked next can only come from what was saved.
    User() = Tarvo::UserData();
    Tarvo::Game::LoadUser();
    EXPECT_EQ(User().m_forcedAd, kMax);
    EXPECT_EQ(User().m_forcedAdGameCount, kMax);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "corrected"), 0);
}

TEST_F(GameControllerTest, WithoutACountedLineTheFirstSegmentGoneWins) {
    StartScene(Engine::Curve::Constant(0, 1, 0));
    EXPECT_TRUE(controller->LevelPlan().empty());
    // An objective of zero reads as complete. With no counted line out either, the next segment to
    // go wins, even though StartGame was not called.
    EXPECT_EQ(GameController::Percent(), 100);
    SegmentGone();
    EXPECT_TRUE(GameController::Success());
}

TEST_F(GameControllerTest, ALineWhoseTemplateIsMissingIsNotLaunchedNorCounted) {
    // Emptied before the scene starts. The Tiny line is then refused with one log entry, while the
    // Normal one is launched and counted, so both totals are 1.
    data->m_lineTiny = {};
    StartScene(Engine::Curve::Constant(0, 1, TargetForPatterns(2)));
    controller->GenerateLine(90, 1, 14, 0, 0, Tarvo::LaserShape::Tiny);
    controller->GenerateLine(90, 1, 14, 0, 0, Tarvo::LaserShape::Normal);
    EXPECT_EQ(log->Count("the line is not launched"), 1);
    EXPECT_EQ(controller->DestroyableCount, 1);
    EXPECT_EQ(LinesInFlight(), 1);
}

using GameControllerWithoutRootTest = EngineTest;

// Built on EngineTest, so the scene holds just what the test creates. Three frames give one
// message because the controller disables itself, and Instance stays null, which the static start
// has to cope with.
TEST_F(GameControllerWithoutRootTest, ASceneWithoutTheRootComponentSaysSoAndRunsNoLevel) {
    auto& controller = Engine::GameObject::Create("GameController").AddComponent<GameController>();
    Step(3);
    EXPECT_EQ(log->Count("the level does not run"), 1);
    EXPECT_FALSE(controller.Enabled());
    GameController::StartGameStatic();  // a touch finds no level to start
    EXPECT_FALSE(GameController::IsGameStarted());
    EXPECT_EQ(GameController::Instance(), nullptr);
}

}  // namespace
