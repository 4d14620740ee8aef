// The end-of-level screen of the real game scene, headless: from a level's decision to the
// scene that its way out loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogOverlay.h"
#include "game/ads/AdSystem.h"
#include "game/data/Game.h"
#include "game/data/LevelRecords.h"
#include "game/data/UserData.h"
#include "game/localisation/LanguageManager.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/bots/EndScreenPlayer.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"
#include "game/phone/SimulatedPublisher.h"
#include "game/bots/Tap.h"
#include "game/ui/AttemptSummary.h"
#include "game/ui/GameOverController.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/SceneSystem.h"

namespace {

using Tarvo::Game;
using Tarvo::GameController;
using Tarvo::GameOverController;
using Tarvo::SceneSystem;
using Tarvo::UserData;

constexpr const char* kForcedAdLine = "播放插屏";
constexpr double kFrame = 1.0 / 60;

std::string Text(std::string_view p_key) {
    return Tarvo::LanguageManager::GetStringForKey(p_key);
}

bool Shown(const Engine::GameObject* p_object) {
    return p_object && p_object->ActiveInHierarchy();
}

class EndScreenTest : public GameScene {
protected:
    EndScreenTest() = default;
    explicit EndScreenTest(DeferStart p_defer) : GameScene(p_defer) {}

    static UserData& User() { return *Game::User(); }
    static GameController& Level() { return *GameController::Instance(); }
    GameOverController& Screen() {
        const std::vector<GameOverController*> screens =
            runtime.FindObjectsOfType<GameOverController>();
        EXPECT_EQ(screens.size(), 1u);
        return *screens.front();
    }

    /// The game scene loaded afresh at `p_level`, waiting in its menu.
    void LoadLevel(int p_level) {
        User().m_level = p_level;
        Load();
        Step();
    }

    /// The game scene loaded afresh at `p_level` with its progress at exactly `p_percent`,
    /// from a pending continue of `p_continue`. A plan whose objective cannot show that
    /// figure (49 % needs 51 segments or more) is drawn again.
    void LoadLevelAt(int p_level, int p_percent, float p_continue = 0) {
        for (int plan = 0; plan < 50; ++plan) {
            User().m_continue = p_continue;
            LoadLevel(p_level);
            while (GameController::Percent() < p_percent)
                Tarvo::NotificationSystem::Publish(Tarvo::DestroyLineEvent(0));
            if (GameController::Percent() == p_percent) return;
        }
        FAIL() << "no plan of level " << p_level << " shows " << p_percent << " %";
    }

    /// Runs frames until `p_done` holds, at most `p_seconds`; the clock then, or -1.
    double RunUntil(const std::function<bool()>& p_done, double p_seconds) {
        const double end = Engine::Time::Clock() + p_seconds;
        while (!p_done()) {
            if (Engine::Time::Clock() > end) return -1;
            Step();
        }
        return Engine::Time::Clock();
    }

    /// Decides the loaded level and runs until its screen shows a panel or leaves; the clock
    /// of the frame the level's end was announced in (its banner, or the frame after the
    /// decision's half second).
    double Decide(bool p_won) {
        Level().GameOver(p_won);
        const double ended = RunUntil([] { return GameController::IsGameOver(); }, 1);
        RunFor(0.5 - kFrame / 2);
        const double announced = Engine::Time::Clock();
        RunUntil([this] { return Shown(Screen().m_root.Get()) || SceneSystem::Fading(); }, 5);
        return ended < 0 ? -1 : announced;
    }

    /// Taps the screen's button that calls `p_method` of `p_receiver`, and runs the frame.
    void Press(const Engine::Component& p_receiver, std::string_view p_method) {
        Engine::Button* button = Tarvo::EndScreenPlayer::ButtonCalling(p_receiver, p_method);
        ASSERT_NE(button, nullptr) << p_method;
        ASSERT_TRUE(Tarvo::Tap(button->gameObject())) << p_method;
        Step();
    }

    /// Runs until the scene the screen asked for has loaded; its level is the live one.
    void RunUntilNextLevel() {
        const Engine::Ref<GameController> old(GameController::Instance());
        ASSERT_GT(RunUntil([&] { return GameController::Instance() && !old; }, 2), 0);
    }

    /// Whether the next level started by itself within `p_seconds`.
    bool StartsBySelf(double p_seconds = 1.1) {
        return RunUntil([] { return GameController::IsGameStarted(); }, p_seconds) >= 0;
    }
};

// ---- won levels ----

TEST_F(EndScreenTest, ANewProfileWinningLevelOneOrTwoSeesTheBannerAndGoesOnBySelfAtThreeAndAHalf) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        LoadLevel(level);
        GameOverController& screen = Screen();
        const double announced = Decide(true);
        ASSERT_GT(announced, 0);
        // The banner came with the announcement; a second on, the level's own line.
        const double closed = Engine::Time::Clock();
        EXPECT_TRUE(SceneSystem::Fading());
        EXPECT_NEAR(closed - announced, 3.5, 2 * kFrame);
        EXPECT_FALSE(Shown(screen.m_root.Get()));  // no panel
        std::string completed = Text("title.levelcompleted");
        completed.replace(completed.find("[X]"), 3, std::to_string(level));
        EXPECT_EQ(screen.m_levelCompleteText->m_text, completed);
        EXPECT_TRUE(Game::AutoStart());
        EXPECT_EQ(log->Count(kForcedAdLine), 0);
        RunUntilNextLevel();
        EXPECT_EQ(User().m_level, level + 1);
        EXPECT_TRUE(StartsBySelf());
    }
}

TEST_F(EndScreenTest, TheBannerCongratulatesTiltedThenNamesTheLevel) {
    LoadLevel(1);
    GameOverController& screen = Screen();
    Level().GameOver(true);
    RunFor(0.5 + kFrame);
    Engine::Text& banner = *screen.m_levelCompleteText;
    ASSERT_TRUE(Shown(&banner.gameObject()));
    const std::array<std::string, 4> congratulations{
        Text("title.congratulation1"), Text("title.congratulation2"),
        Text("title.congratulation3"), Text("title.congratulation4")};
    EXPECT_NE(std::find(congratulations.begin(), congratulations.end(), banner.m_text),
              congratulations.end())
        << banner.m_text;
    const float tilt = banner.transform().LocalRotation();
    EXPECT_TRUE(tilt == 10 || tilt == 350) << tilt;  // -10 reads back as 350
    RunFor(1.0);
    EXPECT_EQ(banner.m_text.find(Text("title.levelcompleted").substr(0, 3)), 0u) << banner.m_text;
}

struct NewSkinCase {
    int level;
    int skin;
    const char* picture;
};

TEST_F(EndScreenTest, AWonLevelUnlocksItsSkinWhichIsSavedSelectedAndShown) {
    const NewSkinCase cases[] = {
        {3, 2, "skin_02"},
        {5, 2, "skin_02"},
        {6, 3, "skin_03"},
        {59, 20, "skin_20"},
        {75, 21, "skin_21"},  // never beyond the last skin
    };
    for (const NewSkinCase& c : cases) {
        SCOPED_TRACE(c.level);
        *Game::User() = UserData();
        LoadLevel(c.level);
        GameOverController& screen = Screen();
        ASSERT_GT(Decide(true), 0);
        ASSERT_TRUE(Shown(screen.m_root.Get()));
        EXPECT_TRUE(Shown(screen.m_skin.Get()));
        EXPECT_FALSE(Shown(screen.m_bonus.Get()));
        EXPECT_FALSE(Shown(&screen.m_levelCompleteText->gameObject()));
        EXPECT_EQ(screen.m_closeText->m_text, Text("button.continue"));
        EXPECT_EQ(screen.m_scoreGameOver->m_text, Text("title.newskin"));
        EXPECT_EQ(screen.m_skinUnlocked->m_sprite->Name(), c.picture);
        EXPECT_TRUE(Game::HasSkin(c.skin));
        EXPECT_EQ(User().m_skinSelected, c.skin);
        EXPECT_EQ(log->Count(std::string("获得新球 ： ") + std::to_string(c.skin)), 1);
        log->Clear();
        // What the file holds.
        *Game::User() = UserData();
        Game::LoadUser();
        EXPECT_TRUE(Game::HasSkin(c.skin));
        EXPECT_EQ(User().m_skinSelected, c.skin);
    }
}

// One tap goes on: the panel's main button starts the next level at once, in the new skin; its
// home button leads to that level's menu instead.
TEST_F(EndScreenTest, TheNewSkinPanelGoesOnToTheNextLevelAtOnceOrHomeToItsMenu) {
    for (const char* button : {"Close", "Home"}) {
        SCOPED_TRACE(button);
        *Game::User() = UserData();
        LoadLevel(3);
        ASSERT_GT(Decide(true), 0);
        Press(Screen(), button);
        EXPECT_TRUE(SceneSystem::Fading());
        RunUntilNextLevel();
        EXPECT_EQ(User().m_level, 4);
        EXPECT_EQ(StartsBySelf(2), std::string_view(button) == "Close");
        EXPECT_EQ(Level().m_characters[0]->m_body->m_sprite->Name(), "skin_02");
    }
}

// ---- lost levels ----

struct LossCase {
    int level;
    int percent;
    bool continued;  // the level was itself a continue
    bool offer;
};

TEST_F(EndScreenTest, ALostLevelOffersAContinueFromHalfWayUnlessItWasItselfContinued) {
    const LossCase cases[] = {
        {12, 57, false, true},
        {60, 49, false, false},
        {60, 50, false, true},
        {60, 80, true, false},
        {1, 0, false, false},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.percent);
        LoadLevelAt(c.level, c.percent, c.continued ? 0.75f : 0);
        EXPECT_EQ(GameController::ContinueAvailable(), !c.continued);
        GameOverController& screen = Screen();
        const double announced = Decide(false);
        ASSERT_TRUE(Shown(screen.m_root.Get()));
        EXPECT_NEAR(Engine::Time::Clock() - announced, 1.0, 2 * kFrame);
        EXPECT_EQ(screen.m_scoreGameOver->m_text,
                  Text("title.level") + " " + std::to_string(c.level) + "\n" +
                      std::to_string(c.percent) + "%");
        EXPECT_EQ(screen.m_closeText->m_text, Text("button.restart"));
        EXPECT_FALSE(Shown(screen.m_skin.Get()));
        EXPECT_FALSE(Shown(&screen.m_levelCompleteText->gameObject()));
        EXPECT_EQ(Shown(screen.m_bonus.Get()), c.offer);
        EXPECT_EQ(Shown(&screen.m_watchAdIcon->gameObject()), c.offer);
        EXPECT_EQ(screen.ContinueTime() > 3.9f, c.offer);
        if (c.offer) {
            EXPECT_EQ(screen.m_bonusText->m_text, Text("button.continue"));
        }
    }
}

TEST_F(EndScreenTest, AnIgnoredOfferRestartsTheLevelBySelfAfterFourSeconds) {
    LoadLevelAt(60, 50);
    GameOverController& screen = Screen();
    Decide(false);
    ASSERT_GT(screen.ContinueTime(), 0);
    const double offered = Engine::Time::Clock();
    Step();
    EXPECT_LT(screen.m_continueCounter->m_fillAmount, 0.01f);
    RunFor(2);
    EXPECT_NEAR(screen.m_continueCounter->m_fillAmount, 0.5f, 0.01f);
    ASSERT_GT(RunUntil([] { return SceneSystem::Fading(); }, 3), 0);
    EXPECT_NEAR(Engine::Time::Clock() - offered, 4.0, 2 * kFrame);
    EXPECT_NEAR(screen.m_continueCounter->m_fillAmount, 1.0f, 0.02f);
    EXPECT_TRUE(Game::AutoStart());
    RunUntilNextLevel();
    EXPECT_EQ(Level().LevelProgression(), 0);  // a plain restart
    EXPECT_TRUE(StartsBySelf());
}

// The home button, then the countdown running out during the fade: the later call decides
// whether the next level starts by itself.
TEST_F(EndScreenTest, CloseTwiceTheLaterCallDecidesTheNextStart) {
    struct Case {
        double pressedAfter;  // seconds into the offer
        bool startsBySelf;
    };
    for (const Case c : {Case{1.5, false}, Case{3.85, true}}) {
        SCOPED_TRACE(c.pressedAfter);
        LoadLevelAt(60, 50);
        GameOverController& screen = Screen();
        Decide(false);
        RunFor(c.pressedAfter - kFrame);
        Press(screen, "Home");
        RunUntilNextLevel();
        EXPECT_EQ(StartsBySelf(1.5), c.startsBySelf);
    }
}

// Retrying takes one tap: the restart button starts the same level at once, from its start;
// the home button leads to its menu.
TEST_F(EndScreenTest, ALostLevelsRestartPanelStartsTheSameLevelAtOnceOrGoesHome) {
    for (const char* button : {"Close", "Home"}) {
        SCOPED_TRACE(button);
        LoadLevel(4);
        Decide(false);
        Press(Screen(), button);
        RunUntilNextLevel();
        EXPECT_EQ(User().m_level, 4);
        EXPECT_EQ(StartsBySelf(2), std::string_view(button) == "Close");
        EXPECT_EQ(Level().LevelProgression(), 0);
    }
}

// What a player wants to know after an attempt: the best reached on the level, the attempts on
// it, and "New best!" when an earlier best was beaten; kept in stats.json beside the profile.
TEST_F(EndScreenTest, TheLossPanelsTellTheBestAndTheAttemptsAndANewBest) {
    struct Case {
        int percent;
        const char* best;
        const char* attempts;
        bool newBest;
    };
    const Case cases[] = {
        {30, "Best: 30%", "Attempts: 1", false},  // a first attempt beats nothing
        {20, "Best: 30%", "Attempts: 2", false},
        {57, "Best: 57%", "Attempts: 3", true},   // the continue offer shows them too
        {57, "Best: 57%", "Attempts: 4", false},  // equal is not beaten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        LoadLevelAt(12, c.percent);
        GameOverController& screen = Screen();
        Decide(false);
        const auto& record = *runtime.FindObjectsOfType<Tarvo::AttemptSummary>().front();
        ASSERT_TRUE(Shown(screen.m_root.Get()));
        EXPECT_TRUE(Shown(&record.m_best->gameObject()));
        EXPECT_EQ(record.m_best->m_text, c.best);
        EXPECT_EQ(record.m_attempts->m_text, c.attempts);
        EXPECT_EQ(Shown(record.m_newBest.Get()), c.newBest);
    }
    const std::optional<std::string> file =
        Engine::AtomicFile::Read(Tarvo::LevelRecords::Path(), 1 << 20);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, R"({"levels":{"12":{"attempts":4,"best":57}}})");
    // A won level counts at 100 % and shows no record lines: the skin is the news.
    LoadLevel(3);
    Decide(true);
    const auto& record = *runtime.FindObjectsOfType<Tarvo::AttemptSummary>().front();
    EXPECT_FALSE(Shown(&record.m_best->gameObject()));
    EXPECT_FALSE(Shown(record.m_newBest.Get()));
    EXPECT_EQ(Tarvo::LevelRecords::Of(3).best, 100);
    EXPECT_EQ(Tarvo::LevelRecords::Of(3).attempts, 1);
}

// The records are no profile: a damaged file starts afresh with a warning, and one that cannot
// be written is warned of, the level going on either way.
TEST_F(EndScreenTest, DamagedOrUnwritableRecordsAreWarnedOfAndPlayGoesOn) {
    const std::filesystem::path folder = Engine::Application::PersistentDataPath();
    int runs = 0;
    for (const char* damage : {"{\"levels\": {\"4\": {\"best\": 900, \"attempts\": 1}}}",
                               "not JSON", "{\"levels\": [1, 2]}"}) {
        SCOPED_TRACE(damage);
        Engine::Application::SetPersistentDataPath(
            (folder / std::to_string(++runs)).string());  // a data folder of its own
        Engine::AtomicFile::Write(Tarvo::LevelRecords::Path(), damage);
        log->Clear();
        LoadLevel(4);
        Decide(false);
        EXPECT_EQ(log->Count("Stats: "), 1);
        EXPECT_EQ(Tarvo::LevelRecords::Of(4).attempts, 1) << "started afresh";
    }
    // A folder where the file should be: the write fails, said once an attempt.
    Engine::Application::SetPersistentDataPath((folder / "unwritable").string());
    std::filesystem::create_directories(Tarvo::LevelRecords::Path());
    log->Clear();
    LoadLevel(4);
    Decide(false);
    EXPECT_EQ(log->Count("Stats: "), 2) << "unreadable, then not written";
    Press(Screen(), "Close");
    RunUntilNextLevel();
    EXPECT_TRUE(StartsBySelf(2));
}

// ---- the continue video ----

TEST_F(EndScreenTest, OffAPhoneAnEarnedVideoContinuesTheLevelFromItsProgress) {
    LoadLevelAt(12, 57);
    Decide(false);
    Screen().GetBonus();
    EXPECT_FLOAT_EQ(User().m_continue, 0.57f);
    EXPECT_TRUE(SceneSystem::Fading());
    RunUntilNextLevel();
    EXPECT_FLOAT_EQ(Level().LevelProgression(), 0.57f * Level().LevelObjective());
    EXPECT_FALSE(GameController::ContinueAvailable());
    EXPECT_TRUE(StartsBySelf());
}

// Off a phone there is no video to fail: whatever the game's random draws were before it, the
// tap continues the level.
TEST_F(EndScreenTest, OffAPhoneEveryContinueTapContinues) {
    for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        LoadLevelAt(60, 50);
        Decide(false);
        RunFor(1);
        Engine::Random::InitState(seed);
        Screen().GetBonus();
        EXPECT_FLOAT_EQ(User().m_continue, 0.5f);
        EXPECT_TRUE(SceneSystem::Fading());
        RunUntilNextLevel();
        User().m_continue = 0;
    }
}

// Every rewarded video's outcome is published to all; the screen answers only its own.
TEST_F(EndScreenTest, AVideoSomeoneElseAskedForLeavesTheOfferAlone) {
    LoadLevelAt(60, 50);
    GameOverController& screen = Screen();
    Decide(false);
    Engine::GameObject& other = Engine::GameObject::Create("Collection");
    Tarvo::AdSystem::DisplayAdVideo(&other);
    EXPECT_TRUE(Shown(screen.m_root.Get()));
    EXPECT_GT(screen.ContinueTime(), 3.5f);
    EXPECT_FALSE(SceneSystem::Fading());
    EXPECT_EQ(User().m_continue, 0);
}

// ---- the interstitial ----

TEST_F(EndScreenTest, TheForcedAdvertComesFromLevelThreeOnceEnoughWasPlayed) {
    enum class Panel { Restart, Offer, NewSkin, None };
    struct Case {
        const char* name;
        int level;
        int forcedAd;  // at the screen's display
        int games;
        Panel panel;
        bool advert;
    };
    const Case cases[] = {
        {"level 2", 2, 100, 10, Panel::Restart, false},
        {"24 s and 2 games", 3, 24, 2, Panel::Restart, false},
        {"25 s", 3, 25, 2, Panel::Restart, true},
        {"3 games", 3, 0, 3, Panel::Restart, true},
        {"new skin", 3, 25, 2, Panel::NewSkin, true},
        {"continue offer", 3, 100, 10, Panel::Offer, false},
        {"no panel", 4, 100, 10, Panel::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *Game::User() = UserData();
        if (c.panel == Panel::None) Game::AddSkin(2);
        User().m_forcedAd = c.forcedAd;
        User().m_forcedAdGameCount = c.games - 1;  // the level's end counts one
        if (c.panel == Panel::Offer) LoadLevelAt(c.level, 50);
        else LoadLevel(c.level);
        log->Clear();
        Decide(c.panel == Panel::NewSkin || c.panel == Panel::None);
        EXPECT_EQ(User().m_forcedAdGameCount, c.games);
        EXPECT_EQ(Shown(Screen().m_bonus.Get()), c.panel == Panel::Offer);
        EXPECT_EQ(log->Count(kForcedAdLine), c.advert ? 1 : 0);
    }
}

// ---- the review question ----

TEST_F(EndScreenTest, TheReviewQuestionAndTheRateUsPopupFollowTheAnswers) {
    enum class Asked { Nothing, Question, RateUs };
    struct Case {
        bool yes;
        std::array<Asked, 4> asked;  // after levels 3, 6, 9 and 12
        int askLike;                 // at the end
    };
    const Case cases[] = {
        {true, {Asked::Nothing, Asked::Question, Asked::RateUs, Asked::Nothing}, 7},
        {false, {Asked::Nothing, Asked::Question, Asked::Nothing, Asked::Question}, 15},
    };
    Engine::DialogOverlay& dialog = *runtime.FindObjectsOfType<Engine::DialogOverlay>().front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yes);
        *Game::User() = UserData();
        for (size_t i = 0; i < c.asked.size(); ++i) {
            const int level = 3 * int(i + 1);
            SCOPED_TRACE(level);
            LoadLevel(level);
            GameOverController& screen = Screen();
            Decide(true);
            ASSERT_TRUE(Shown(screen.m_skin.Get()));
            EXPECT_EQ(dialog.Showing(), c.asked[i] == Asked::Question);
            EXPECT_EQ(Shown(screen.m_popupRateUs.Get()), c.asked[i] == Asked::RateUs);
            if (dialog.Showing()) {
                ASSERT_TRUE(Tarvo::Tap(c.yes ? *dialog.YesButton() : *dialog.NoButton()));
                Step(2);  // the tap, then the answer's delivery
                EXPECT_FALSE(dialog.Showing());
            }
            if (Shown(screen.m_popupRateUs.Get())) {
                EXPECT_TRUE(User().m_review);
                Press(*runtime.FindObjectsOfType<Tarvo::PopupRateUs>().front(), "RateUs");
                Step();
                EXPECT_FALSE(screen.m_popupRateUs);
                EXPECT_EQ(log->Count("Store page (not opened on this platform): "
                                     "market://details?id=com.tarvo.game"),
                          1);
            }
        }
        EXPECT_EQ(User().m_like, c.yes);
        EXPECT_EQ(User().m_review, c.yes);
        EXPECT_EQ(User().m_askLike, c.askLike);
    }
}

TEST_F(EndScreenTest, TheRateUsPopupsLaterButtonOnlyTakesThePopupAway) {
    User().m_like = true;
    LoadLevel(6);
    GameOverController& screen = Screen();
    Decide(true);
    ASSERT_TRUE(Shown(screen.m_popupRateUs.Get()));
    Press(*runtime.FindObjectsOfType<Tarvo::PopupRateUs>().front(), "Close");
    Step();
    EXPECT_FALSE(screen.m_popupRateUs);
    EXPECT_TRUE(Shown(screen.m_skin.Get()));
    EXPECT_EQ(log->Count("Store page"), 0);
}

// ---- bots ----

// The runner leaves each panel through its buttons, as a finger would: the restart panel into
// the level again, the continue offer by its video into the continued level, the new skin into
// the next level, each started at once.
TEST_F(EndScreenTest, TheRunnerTapsItsWayThroughEachPanel) {
    struct Case {
        const char* name;
        int level;
        int percent;
        bool won;
        int nextLevel;
        bool continued;
    };
    const Case cases[] = {
        {"restart", 4, 0, false, 4, false},
        {"continue", 60, 50, false, 60, true},
        {"new skin", 3, 100, true, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *Game::User() = UserData();
        LoadLevelAt(c.level, c.percent);
        Level().GameOver(c.won);
        const Engine::Ref<GameController> decided(GameController::Instance());
        int nextLevel = 0;
        bool continued = false, autoStart = true;
        Tarvo::IdleBot bot;
        Tarvo::LevelRunner runner(
            [&] {
                if (!decided && nextLevel == 0) {
                    nextLevel = User().m_level;
                    continued = !GameController::ContinueAvailable();
                    autoStart = log->Count("Game.AutoStart  : True") > 0;
                }
                log->Clear();
                Step();
                return true;
            },
            bot);
        ASSERT_EQ(runner.Run(1), Tarvo::LevelRunner::Outcome::Played);
        EXPECT_EQ(nextLevel, c.nextLevel);
        EXPECT_EQ(continued, c.continued);
        EXPECT_TRUE(autoStart);
    }
}

// ---- on a phone ----

// The android-sim phone: its publisher shows the rewarded video for two seconds, earned when
// it runs out, not when closed early.
class PhoneEndScreenTest : public EndScreenTest {
protected:
    static constexpr float kVideoSeconds = 2;

    PhoneEndScreenTest() : EndScreenTest(DeferStart{}) {
        Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::AndroidBridge::Attach(java);
        Tarvo::SimulatedPublisher::Settings settings;
        settings.initDelay = 0.1f;
        settings.videoSeconds = kVideoSeconds;
        publisher = &Tarvo::SimulatedPublisher::Install(device, settings);
        StartGame();
        RunFor(0.5);
    }

    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice device{*java, {}};
    Tarvo::SimulatedPublisher* publisher = nullptr;
};

TEST_F(PhoneEndScreenTest, AWatchedVideoContinuesAndAClosedOneBringsTheOfferBack) {
    using Showing = Tarvo::SimulatedPublisher::Showing;
    LoadLevelAt(12, 57);
    GameOverController& screen = Screen();
    Decide(false);
    RunFor(1);
    Press(screen, "GetBonus");
    EXPECT_EQ(publisher->Current(), Showing::Video);
    EXPECT_FALSE(Shown(screen.m_root.Get()));  // the answer comes later, on a phone
    publisher->Close();
    Step(2);  // the SDK's answer, then its delivery
    EXPECT_TRUE(Shown(screen.m_root.Get()));
    EXPECT_TRUE(Shown(screen.m_bonus.Get()));
    EXPECT_EQ(screen.ContinueTime(), 0);
    EXPECT_EQ(User().m_continue, 0);
    RunFor(5);
    EXPECT_FALSE(SceneSystem::Fading());
    // The second try is watched to its end.
    Press(screen, "GetBonus");
    EXPECT_EQ(publisher->Current(), Showing::Video);
    ASSERT_GT(RunUntil([] { return SceneSystem::Fading(); }, kVideoSeconds + 1), 0);
    EXPECT_FLOAT_EQ(User().m_continue, 0.57f);
    RunUntilNextLevel();
    EXPECT_FALSE(GameController::ContinueAvailable());
    EXPECT_TRUE(StartsBySelf());
}

}  // namespace
