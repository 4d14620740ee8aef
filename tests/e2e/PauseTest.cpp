/*
 * Drives the pause from its different triggers: lost window focus, keys, the back key and the
 * HUD's button. Input goes in as pointer and key calls or as made-up SDL window events, and takes
 * effect in the frames stepped after it. The tests then compare play time, clock, line positions
 * and ring angle from before and after, to show that nothing moved while the game stood still.
 * Tests that load the scene again look its objects up afresh afterwards.
 */
#include <SDL.h>

#include <vector>

#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DialogOverlay.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Game.h"
#include "game/gameplay/Move.h"
#include "game/gameplay/PlayerController.h"
#include "game/ui/GamePause.h"

namespace {

using Engine::KeyCode;
using Engine::PointerInput;
using Engine::Time;
using Engine::Vector2;
using Tarvo::GameController;
using Tarvo::GamePause;

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PauseTest : public GameScene {
protected:
    // The base constructor has already started the game, so the overlay exists by the time it is
    // looked up here.
    PauseTest() { dialog = runtime.FindObjectsOfType<Engine::DialogOverlay>().front(); }

    // Searched on each call, so it stays usable after a scene load. The check is an EXPECT because
    // gtest's ASSERT macros need a function that returns void.
    GamePause& Pause() {
        auto found = runtime.FindObjectsOfType<GamePause>();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    Tarvo::PlayerController& Player() {
        return *runtime.FindObjectsOfType<Tarvo::PlayerController>().front();
    }
    // In screen pixels: (540, 1170) on a 1080 x 2340 screen.
    Vector2 Centre() const {
        return {Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f};
    }
    // A press, a drag of `by` pixels and the release, one frame each.
    void Swipe(int finger, Vector2 from, Vector2 by) {
        // The frame between the calls lets the game see the press at `from` before the finger has
        // moved; the release repeats the end point, so it adds no further drag.
        PointerInput::Down(finger, from);
        Step();
        PointerInput::Move(finger, from + by);
        Step();
        PointerInput::Up(finger, from + by);
        Step();
    }
    // Taps an object's centre, then runs the frame that delivers the dialog's answer.
    void Press(Engine::GameObject* object) {
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(object);
        // The corners are read from the layout, so it is brought up to date first, for an object
        // that was shown or moved since the last frame.
        Engine::Canvas::RootOf(*object)->RefreshLayout();
        const auto corners = object->GetComponent<Engine::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const Vector2 centre = (Vector2(corners[0]) + Vector2(corners[2])) / 2.0f;
        PointerInput::Down(0, centre);
        PointerInput::Up(0, centre);
        Step(2);
    }
    // The press and the release each get a frame, so that a second `Key` with the same code counts
    // as a new press.
    void Key(KeyCode key) {
        Engine::KeyInput::Press(key);
        Step();
        Engine::KeyInput::Release(key);
        Step();
    }
    // The window as the player leaves it, through the window events SDL sends.
    void Focus(bool focused) {
        input.Handle(WindowEvent(focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST));
        Step();
    }
    // Leaves no finger down, so a test can press with finger 1 again straight away.
    void StartPlay() {
        PointerInput::Down(1, Centre());
        PointerInput::Up(1, Centre());
        Step();
        ASSERT_TRUE(GameController::IsGameStarted());
        RunFor(2);  // the first wave is in flight, the music plays
        ASSERT_TRUE(Engine::Camera::Main()->gameObject().GetComponent<Engine::AudioSource>()->IsPlaying());
    }
    // Copies the positions, so a list taken earlier does not follow the lines. Comparing two lists
    // checks the number of lines and their order as well as the places.
    std::vector<Vector2> LinePositions() {
        std::vector<Vector2> positions;
        for (const Tarvo::Move* line : runtime.FindObjectsOfType<Tarvo::Move>())
            positions.emplace_back(line->transform().Position());
        return positions;
    }

    Engine::SdlInput input;
    Engine::DialogOverlay* dialog = nullptr;
};

TEST_F(PauseTest, LeavingTheWindowInPlayStopsTimeUntilATapThatTurnsNothing) {
    StartPlay();
    const GameController& level = *GameController::Instance();
    Focus(false);
    ASSERT_TRUE(GamePause::IsPaused());
    EXPECT_TRUE(Pause().m_overlay->ActiveSelf());
    const float playTime = level.PlayTime();
    const double clock = Time::Clock();
    const int waves = level.WaveIndex();
    const std::vector<Vector2> lines = LinePositions();
    // Two empty lists would compare equal and prove nothing about lines standing still.
    ASSERT_FALSE(lines.empty());
    Engine::AudioSource& music =
        *Engine::Camera::Main()->gameObject().GetComponent<Engine::AudioSource>();
    EXPECT_FALSE(music.IsPlaying()) << "the music holds with the game";

    // A minute away, in the longest frames the clock takes.
    backend.SetStep(Time::kMaxDeltaTime);
    RunFor(60);
    // Minimising, restoring and regaining the focus arrive as separate events, and none of them
    // may end the pause.
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    RunFor(10);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Focus(true);
    // The normal frame length must be back before play resumes, as the check after the resume
    // expects one frame to add exactly 1/60 s.
    backend.SetStep(1 / 60.0f);
    EXPECT_TRUE(GamePause::IsPaused()) << "coming back is not yet a wish to play";
    EXPECT_EQ(level.PlayTime(), playTime);
    EXPECT_EQ(Time::Clock(), clock);
    EXPECT_EQ(level.WaveIndex(), waves);
    EXPECT_EQ(LinePositions(), lines);

    // The tap that resumes lands on the overlay, however it drags.
    const float angle = Player().m_angle;
    // The same swipe is repeated at the end of the test, where it does turn the ring; the
    // unchanged angle here therefore means that the overlay took the touch.
    Swipe(1, Centre() + Vector2(200, -300), {300, 0});
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_FALSE(Pause().m_overlay->ActiveSelf());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Player().m_angle, angle);
    // Time goes on from where it stood, a frame at a time.
    EXPECT_EQ(level.PlayTime(), playTime);
    // The three frames of the swipe added no play time; this is the first one that counts, adding
    // about 0.0167 s.
    Step();
    EXPECT_NEAR(level.PlayTime(), playTime + 1 / 60.0f, 1e-5);
    Swipe(1, Centre() + Vector2(200, -300), {300, 0});
    EXPECT_NE(Player().m_angle, angle) << "the next touch turns the ring";
}

TEST_F(PauseTest, PAndSpaceToggleThePauseAndAFingerHeldThroughItMustPressAgain) {
    StartPlay();
    // From this point a drag towards greater x raises the angle, which the EXPECT_GT below relies
    // on.
    const Vector2 below = Centre() + Vector2(0, -400);
    PointerInput::Down(1, below);
    Step();
    Key(KeyCode::P);
    ASSERT_TRUE(GamePause::IsPaused());
    PointerInput::Move(1, below + Vector2(100, 0));  // dragged while paused
    Step();
    Key(KeyCode::Space);
    ASSERT_FALSE(GamePause::IsPaused());
    // Taken after the resume, so the move that follows, from 100 to 300 pixels, would show as a
    // change if the finger still held the ring.
    const float angle = Player().m_angle;
    PointerInput::Move(1, below + Vector2(300, 0));
    Step();
    EXPECT_EQ(Player().m_angle, angle) << "the held finger no longer owns the ring";
    PointerInput::Up(1, below + Vector2(300, 0));
    Step();
    Swipe(1, below, {100, 0});
    EXPECT_GT(Player().m_angle, angle);

    // The keys swap roles: above, P paused and Space resumed, so now each has done both.
    Key(KeyCode::Space);
    EXPECT_TRUE(GamePause::IsPaused());
    Key(KeyCode::P);
    EXPECT_FALSE(GamePause::IsPaused());
}

TEST_F(PauseTest, TheFirstTouchOwnsTheRingUntilItLifts) {
    StartPlay();
    const Vector2 below = Centre() + Vector2(0, -400);
    const float start = Player().m_angle;
    PointerInput::Down(1, below);
    // Both presses fall in the same frame, so the order of the calls decides the owner, not the
    // lower finger number.
    PointerInput::Down(0, below);  // the mouse, while a finger holds the ring
    Step();
    PointerInput::Move(0, below + Vector2(200, 0));
    Step();
    EXPECT_EQ(Player().m_angle, start);
    PointerInput::Move(1, below + Vector2(100, 0));
    Step();
    const float turned = Player().m_angle;
    EXPECT_GT(turned, start);
    PointerInput::Up(1, below + Vector2(100, 0));
    Step();
    // Pointer 0 is now the only one down and moves another 200 pixels, yet it may not inherit the
    // ring; only a new press, as in the swipe below, takes it.
    PointerInput::Move(0, below + Vector2(400, 0));
    Step();
    EXPECT_EQ(Player().m_angle, turned) << "ignored until it lifts, not only while the first is down";
    PointerInput::Up(0, below + Vector2(400, 0));
    Step();
    Swipe(0, below, {100, 0});
    EXPECT_GT(Player().m_angle, turned);
}

TEST_F(PauseTest, ALevelThatStartsWhileTheWindowIsAwayStopsBeforeItsTimeRuns) {
    Tarvo::Game::SetAutoStart(true);
    Load();
    // `Load` builds the scene at the end of the next frame, so the focus must be lost after this
    // step to reach the new scene's menu.
    Step();
    Focus(false);  // in the menu nothing stops
    EXPECT_FALSE(GamePause::IsPaused());
    RunFor(1.5);  // the automatic start comes after a second
    ASSERT_TRUE(GameController::IsGameStarted());
    EXPECT_TRUE(GamePause::IsPaused());
    const std::vector<Vector2> lines = LinePositions();  // a first wave may stand ready
    RunFor(5);
    // Exactly 0: the pause has to come before the first frame of play adds its time.
    EXPECT_EQ(GameController::Instance()->PlayTime(), 0);
    EXPECT_LE(GameController::Instance()->WaveIndex(), 1);
    EXPECT_EQ(LinePositions(), lines);
}

TEST_F(PauseTest, TheBackKeyPausesPlayAndFromTheMenuAsksWhetherToQuit) {
    // From the menu: the question, with time standing still behind it.
    Key(KeyCode::Escape);
    ASSERT_TRUE(Pause().Asking());
    EXPECT_TRUE(dialog->Showing());
    EXPECT_EQ(Time::TimeScale(), 0);
    Press(dialog->NoButton());
    EXPECT_FALSE(dialog->Showing());
    EXPECT_FALSE(Pause().Asking());
    // Answering no must give the time scale back, or the play that starts below would stand still.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    EXPECT_FALSE(GameController::IsGameStarted());

    // In play: a pause, which the back key does not end.
    StartPlay();
    Key(KeyCode::Escape);
    EXPECT_TRUE(GamePause::IsPaused());
    // The second press must neither resume nor bring up the quit question, hence the check on the
    // dialog too.
    Key(KeyCode::Escape);
    EXPECT_TRUE(GamePause::IsPaused());
    EXPECT_FALSE(dialog->Showing());
}

// A phone has no key: the HUD's button pauses, and the menu over the level resumes it,
// restarts it at once from its start or goes home to its menu, time standing still meanwhile.
TEST_F(PauseTest, TheHudsPauseButtonOpensAMenuThatResumesRestartsOrGoesHome) {
    const auto button = [](const char* name) { return Engine::GameObject::Find(name); };
    // Waits up to 120 frames for the scene change. The old controller's `Ref` turns false once
    // that object is destroyed, so a non-null `Instance()` alone, which could still be the old
    // one, is not enough.
    const auto nextLevel = [&] {
        const Engine::Ref<GameController> old(GameController::Instance());
        for (int frame = 0; frame < 120 && (old || !GameController::Instance()); ++frame) Step();
        ASSERT_TRUE(GameController::Instance() && !old);
        Step();
    };
    StartPlay();
    Press(button("PauseButton"));
    ASSERT_TRUE(GamePause::IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0);
    Press(button("Resume"));
    EXPECT_FALSE(GamePause::IsPaused());

    RunFor(1);
    // Two seconds from `StartPlay` and one from here make about 3, so the value below 1 after the
    // restart can only belong to a new level.
    ASSERT_GT(GameController::Instance()->PlayTime(), 2);
    Press(button("PauseButton"));
    const float stopped = GameController::Instance()->PlayTime();
    Press(button("Restart"));
    // Short enough to look while the old level is still on screen, before the next one replaces
    // it.
    RunFor(0.1);
    EXPECT_TRUE(GamePause::IsPaused()) << "the level stands still through the fade";
    EXPECT_EQ(GameController::Instance()->PlayTime(), stopped);
    nextLevel();
    RunFor(1.2);  // an automatic start's second
    EXPECT_TRUE(GameController::IsGameStarted()) << "started by itself";
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_LT(GameController::Instance()->PlayTime(), 1);
    EXPECT_EQ(Time::TimeScale(), 1);

    Press(button("PauseButton"));
    Press(button("Home"));
    nextLevel();
    // Longer than the second an automatic start takes, so one left over from the restart would
    // show here.
    RunFor(2);
    EXPECT_FALSE(GameController::IsGameStarted()) << "the menu waits for a touch";
    EXPECT_FALSE(GamePause::IsPaused());
    EXPECT_EQ(log->Count("Restart from the pause"), 1);
    EXPECT_EQ(log->Count("Home from the pause"), 1);
}

TEST_F(PauseTest, AYesToTheQuitQuestionEndsTheRunAndAPhoneLeavesTheQuestionToItsSdk) {
    Key(KeyCode::Escape);
    Press(dialog->YesButton());
    // Quitting is only recorded as a request, so the same session can go on with the phone's half
    // of the test.
    EXPECT_TRUE(Engine::Application::QuitRequested());
    EXPECT_EQ(log->Count("The player quits"), 1);

    // Set before the load, so the new scene is built with the phone's platform already in place.
    Engine::Application::SetPlatform(Engine::Application::Platform::Android);
    Load();
    Step();
    Key(KeyCode::Escape);
    EXPECT_FALSE(Pause().Asking());
    EXPECT_EQ(log->Count("Native dialog: "), 1) << "only the desktop's question was asked";
}

}  // namespace
