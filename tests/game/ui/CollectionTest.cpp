// The skin collection of the real game scene, headless, driven by taps through the pointer as a
// player would: on the desktop, and on a simulated phone whose publisher SDK plays the video.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/messaging/Handles.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/SelectSkinEvent.h"
#include "game/phone/SimulatedPublisher.h"
#include "game/ui/GamePause.h"
#include "game/ui/SkinDisplay.h"
#include "game/ui/VideoUnlock.h"
#include "GameSessionTest.h"

namespace {

using Engine::GameObject;
using Tarvo::Game;
using Tarvo::GameController;
using Tarvo::SkinDisplay;
using Showing = Tarvo::SimulatedPublisher::Showing;

class SkinChoices : public Engine::Component, public Tarvo::Handles<Tarvo::SelectSkinEvent> {
public:
    void Awake() override { Tarvo::NotificationSystem::Subscribe(this); }
    void HandleEvent(const Tarvo::SelectSkinEvent&) { ++count; }
    int count = 0;
};

enum class Platform { Desktop, Android };

class CollectionTest : public GameSessionTest {
protected:
    CollectionTest() : GameSessionTest(std::pair{1080, 2340}) {}

    // The game as it starts, on a new profile and the screen of a 1080 x 2340 phone, until its
    // fade on to the game scene has ended and the menu waits for a touch.
    void Start(Platform p_platform) {
        if (p_platform == Platform::Android) {
            Engine::Application::SetPlatform(Engine::Application::Platform::Android);
            Engine::AndroidBridge::Attach(java);
            Tarvo::SimulatedPublisher::Settings settings;
            settings.videoSeconds = 2;
            publisher = &Tarvo::SimulatedPublisher::Install(device, settings);
        }
        StartGame();
        RunFor(1.5);
        ASSERT_NE(Controller(), nullptr);
        choices = &GameObject::Create("SkinChoices").AddComponent<SkinChoices>();
    }

    static GameController* Controller() { return GameController::Instance(); }
    static GameObject& Screen() { return *Controller()->m_collectionUI; }
    static GameObject& Panel() { return *Controller()->videoAD; }
    static Tarvo::VideoUnlock& Unlock() { return *Panel().GetComponent<Tarvo::VideoUnlock>(); }
    static Engine::Transform& Cells() { return *Screen().transform().Find("Content/Grid/Cells"); }
    static SkinDisplay& Cell(int p_id) {
        return *Cells().Child(static_cast<size_t>(p_id - 1)).gameObject().GetComponent<SkinDisplay>();
    }

    // The element's corners in screen pixels, as laid out now: lower-left first.
    static std::array<Engine::Vector3, 4> Corners(GameObject& p_element) {
        for (Engine::Canvas* canvas : Engine::Canvas::RootCanvases()) canvas->RefreshLayout();
        return p_element.GetComponent<Engine::RectTransform>()->WorldCorners();
    }
    static Engine::Vector2 Middle(GameObject& p_element) {
        const auto corners = Corners(p_element);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // A press and release at the middle of the element.
    void Tap(GameObject& p_element) {
        const Engine::Vector2 middle = Middle(p_element);
        Engine::PointerInput::Down(0, middle);
        Engine::PointerInput::Up(0, middle);
        Step();
    }
    void TapPath(GameObject& p_root, const char* p_path) {
        Tap(p_root.transform().Find(p_path)->gameObject());
    }
    void OpenCollection() { TapPath(*Controller()->m_menuUI, "CollectionButton"); }
    void Back() {
        Engine::KeyInput::Press(Engine::KeyCode::Escape);
        Engine::KeyInput::Release(Engine::KeyCode::Escape);
        Step();
    }
    // The back key's question in the menu: the game's own on the desktop, the SDK's on a phone.
    bool QuitAsked() const {
        if (publisher) return publisher->Current() == Showing::Exit;
        const auto* pause = Engine::Runtime::Current().FindObjectOfType<Tarvo::GamePause>();
        return pause && pause->Asking();
    }

    static std::string BallSkin(size_t p_ball) {
        return Controller()->m_characters[p_ball]->m_body->m_sprite->Name();
    }

    // The skins of the profile as its file holds them, read over a scratch copy.
    static std::vector<int> SavedSkins(int* p_selected) {
        Tarvo::UserData& user = *Game::User();
        const Tarvo::UserData memory = user;
        user.m_skins = {};
        user.m_skinSelected = 0;
        Game::LoadUser();
        const std::vector<int> saved = user.m_skins;
        *p_selected = user.m_skinSelected;
        user = memory;
        return saved;
    }

    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice device{*java, {}};
    Tarvo::SimulatedPublisher* publisher = nullptr;
    SkinChoices* choices = nullptr;
};

TEST_F(CollectionTest, ANewProfileShowsSkinOneSelectedAndTheOthersLocked) {
    Start(Platform::Desktop);
    OpenCollection();
    ASSERT_TRUE(Screen().ActiveInHierarchy());
    EXPECT_FALSE(GameController::IsGameStarted());  // the menu's button is no touch to play
    TapPath(Screen(), "Content/Header/Title");      // nor is a tap on the screen itself
    EXPECT_FALSE(GameController::IsGameStarted());
    ASSERT_EQ(Cells().ChildCount(), 21u);
    for (int id = 1; id <= 21; ++id) {
        SCOPED_TRACE("skin " + std::to_string(id));
        SkinDisplay& cell = Cell(id);
        EXPECT_EQ(cell.gameObject().Name(), "CellSkin(Clone)");
        EXPECT_EQ(cell.Id(), id);
        EXPECT_EQ(cell.m_image->m_sprite->Name(), Tarvo::GameData::SkinSpriteName(id));
        const bool first = id == 1;
        EXPECT_EQ(cell.Selected(), first);
        EXPECT_EQ(cell.m_check->Enabled(), first);
        EXPECT_EQ(cell.m_skinColorDisplay[0]->m_type, first ? 1 : 0);
        EXPECT_EQ(cell.m_image->m_material->GetFloat("_Effect"), first ? 0.0f : 1.0f);
        if (!first) {
            EXPECT_EQ(cell.m_image->m_color, (Engine::Color{0, 0, 0, 1}));
        }
        EXPECT_EQ(cell.m_videoMark->Enabled(), !first && id <= 15);
        EXPECT_EQ(cell.m_lockMark->Enabled(), id > 15);
        // A cell only play unlocks names the level whose win does: skin 16 at 45, 21 at 60.
        EXPECT_EQ(cell.m_lockHint->Enabled(), id > 15);
        if (id > 15) {
            EXPECT_EQ(cell.m_lockHint->m_text, "Win level " + std::to_string((id - 1) * 3));
        }
    }
    // A skin without a picture keeps the cell's picture.
    Cell(1).SetSkin(99);
    EXPECT_EQ(Cell(1).m_image->m_sprite->Name(), "skin_01");

    // A drag up the grid brings the last row wholly into view, and no further.
    GameObject& grid = Screen().transform().Find("Content/Grid")->gameObject();
    const Engine::Vector2 middle = Middle(grid);
    Engine::PointerInput::Down(0, middle);
    Engine::PointerInput::Move(0, middle + Engine::Vector2{0, 3000});
    Engine::PointerInput::Up(0, middle + Engine::Vector2{0, 3000});
    Step();
    const float viewBottom = Corners(grid)[0].y;
    EXPECT_GE(Corners(Cell(21).gameObject())[0].y, viewBottom);
    EXPECT_LT(Corners(Cell(21).gameObject())[0].y, viewBottom + 60);

    // The back button closes it; showing it again repaints the same cells.
    TapPath(Screen(), "Content/Header/Back");
    EXPECT_FALSE(Screen().ActiveSelf());
    OpenCollection();
    EXPECT_TRUE(Screen().ActiveSelf());
    EXPECT_EQ(Cells().ChildCount(), 21u);
    EXPECT_EQ(choices->count, 0);
}

class CollectionBackKeyTest : public CollectionTest,
                              public testing::WithParamInterface<Platform> {};

TEST_P(CollectionBackKeyTest, ClosesThePanelThenTheCollectionAndAsksNothingMeanwhile) {
    Start(GetParam());
    OpenCollection();
    Tap(Cell(12).gameObject());
    ASSERT_TRUE(Panel().ActiveInHierarchy());

    Back();
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(Screen().ActiveSelf());
    EXPECT_FALSE(QuitAsked());
    Back();
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_FALSE(QuitAsked());
    EXPECT_FALSE(GameController::IsGameStarted());
    EXPECT_FALSE(Tarvo::GamePause::IsPaused());
    EXPECT_EQ(choices->count, 0);
    // Back in the menu, the key asks its question again.
    Back();
    EXPECT_TRUE(QuitAsked());
}

INSTANTIATE_TEST_SUITE_P(Platforms, CollectionBackKeyTest,
                         testing::Values(Platform::Desktop, Platform::Android),
                         [](const testing::TestParamInfo<Platform>& p_info) {
                             return p_info.param == Platform::Desktop ? "Desktop" : "Phone";
                         });

TEST_F(CollectionTest, LockedCellsUpToFifteenOpenTheUnlockPanelAndOneOfSixteenDoesNothing) {
    Start(Platform::Desktop);
    OpenCollection();
    Tap(Cell(16).gameObject());
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "看视频解锁ID"), 0);

    // Fifteen, the highest skin a video unlocks, opens it too.
    Tap(Cell(15).gameObject());
    ASSERT_TRUE(Panel().ActiveInHierarchy());
    EXPECT_EQ(Unlock().isVideoID, 15);
    TapPath(Panel(), "Card/Close");

    Tap(Cell(12).gameObject());
    ASSERT_TRUE(Panel().ActiveInHierarchy());
    EXPECT_EQ(Unlock().isVideoID, 12);
    EXPECT_EQ(Unlock().m_preview->m_sprite->Name(), "skin_12");
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "看视频解锁ID：  12"), 1);

    // Closed without watching: nothing is unlocked.
    TapPath(Panel(), "Card/Close");
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(Screen().ActiveSelf());
    EXPECT_FALSE(Game::HasSkin(12));
    EXPECT_EQ(choices->count, 0);
}

TEST_F(CollectionTest, OnTheDesktopTheWatchButtonUnlocksAtOnceAndTheBallsWearTheSkin) {
    Start(Platform::Desktop);
    OpenCollection();
    Tap(Cell(12).gameObject());
    TapPath(Panel(), "Card/Watch");

    EXPECT_TRUE(Game::HasSkin(12));
    EXPECT_EQ(Game::User()->m_skinSelected, 12);
    EXPECT_EQ(choices->count, 1);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_FALSE(Screen().ActiveSelf());  // the game controller closes it
    EXPECT_EQ(BallSkin(0), "skin_12");
    EXPECT_EQ(BallSkin(1), "skin_12");
    int selected = 0;
    EXPECT_EQ(SavedSkins(&selected), (std::vector<int>{1, 12}));
    EXPECT_EQ(selected, 12);

    // The next showing marks cell 12; tapping the owned cell 1 chooses it again.
    OpenCollection();
    EXPECT_TRUE(Cell(12).Selected());
    EXPECT_TRUE(Cell(12).m_check->Enabled());
    EXPECT_EQ(Cell(12).m_image->m_material->GetFloat("_Effect"), 0.0f);
    EXPECT_EQ(Cell(12).m_skinColorDisplay[0]->m_type, 1);
    EXPECT_FALSE(Cell(1).Selected());
    EXPECT_EQ(Cell(1).m_skinColorDisplay[0]->m_type, 0);
    Tap(Cell(1).gameObject());
    EXPECT_EQ(Game::User()->m_skinSelected, 1);
    EXPECT_EQ(choices->count, 2);
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "换球"), 1);
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_EQ(BallSkin(0), "skin_01");
    EXPECT_EQ(SavedSkins(&selected), (std::vector<int>{1, 12}));
    EXPECT_EQ(selected, 1);
}

TEST_F(CollectionTest, APanelNoCellOpenedUnlocksNothing) {
    Start(Platform::Desktop);
    OpenCollection();
    Panel().SetActive(true);  // with the skin the scene gives it: none
    TapPath(Panel(), "Card/Watch");
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "no skin to unlock (0)"), 1);
    EXPECT_FALSE(Game::HasSkin(0));
    EXPECT_EQ(Game::User()->m_skinSelected, 1);
    EXPECT_EQ(choices->count, 0);
}

TEST_F(CollectionTest, OnAPhoneOnlyAVideoWatchedToTheEndUnlocksTheSkin) {
    Start(Platform::Android);
    OpenCollection();
    Tap(Cell(12).gameObject());
    TapPath(Panel(), "Card/Watch");
    ASSERT_EQ(publisher->Current(), Showing::Video);

    // Closed early: the video earns nothing, and the panel stays for another try.
    publisher->Close();
    RunFor(0.5);
    EXPECT_FALSE(Game::HasSkin(12));
    EXPECT_TRUE(Panel().ActiveInHierarchy());
    EXPECT_EQ(choices->count, 0);

    TapPath(Panel(), "Card/Watch");
    ASSERT_EQ(publisher->Current(), Showing::Video);
    RunFor(1.5);
    EXPECT_FALSE(Game::HasSkin(12));  // still playing
    RunFor(1);
    EXPECT_EQ(publisher->Current(), Showing::Nothing);
    EXPECT_TRUE(Game::HasSkin(12));
    EXPECT_EQ(Game::User()->m_skinSelected, 12);
    EXPECT_EQ(choices->count, 1);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_EQ(BallSkin(1), "skin_12");
}

TEST_F(CollectionTest, OnAPhoneTheWatchButtonWaitsWhileAnotherVideoIsPending) {
    Start(Platform::Android);
    OpenCollection();
    Tap(Cell(12).gameObject());
    Tarvo::AdSystem::DisplayAdVideo(nullptr);  // as the end-of-level screen asks for one
    ASSERT_TRUE(Tarvo::AdSystem::IsWatching());
    // Not tapped: the advert's card covers the screen while it plays.
    Unlock().VideoUnlockClick();
    RunFor(2.5);
    // The answer went to the first request alone.
    EXPECT_FALSE(Tarvo::AdSystem::IsWatching());
    EXPECT_FALSE(Game::HasSkin(12));
    EXPECT_EQ(choices->count, 0);
    EXPECT_TRUE(Panel().ActiveInHierarchy());
}

}  // namespace
