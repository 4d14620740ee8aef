// The game scene in a real window (SDL's offscreen driver unless SDL_VIDEODRIVER says
// otherwise), driven through SDL's event queue as the player's mouse and window manager drive
// it, with the pictures it shows.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DialogOverlay.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/BackgroundFill.h"
#include "game/ui/GamePause.h"
#include "game/ui/SceneSystem.h"
#include "GameWindowTest.h"

namespace {

class WindowScreenshotTest : public GameWindowTest {
protected:
    // The game as it starts, until its fade on to the game scene has ended.
    bool Open(int width, int height) {
        if (!GameWindowTest::Open({.width = width, .height = height})) return false;
        EXPECT_TRUE(FramesUntil([] {
            return Engine::SceneManager::ActiveScene().Name() == "Game" &&
                   !Tarvo::SceneSystem::Fading();
        })) << "the game scene has not faded in";
        return true;
    }

    // Frames until `done` holds, ten seconds of the game's at most; whether it came to.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) Frames(1);
        return done();
    }

    void Push(SDL_Event event) { SDL_PushEvent(&event); }
    // A click of the left button at a point of the window, in screen points from its top-left.
    void Click(int x, int y) {
        SDL_Event e{};
        e.button.windowID = backend->Window().WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.type = SDL_MOUSEBUTTONDOWN;
        Push(e);
        Frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
        Frames(1);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = backend->Window().WindowId();
        e.window.event = what;
        Push(e);
    }

};

TEST_F(WindowScreenshotTest, LeavingTheWindowInPlayShowsThePauseOverlay) {
    if (!Open(540, 960)) GTEST_SKIP() << whyNot;
    Click(270, 480);
    ASSERT_TRUE(Tarvo::GameController::IsGameStarted());
    Frames(120);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(FramesUntil(Tarvo::GamePause::IsPaused));
    auto picture = Shot("pause.png");
    // The two white bars of the pause sign, inside its ring over the game's ring.
    EXPECT_GT(At(*picture, 0.5f - 26 / 720.0f, 0.5f).Sum(), 700);
    EXPECT_GT(At(*picture, 0.5f + 26 / 720.0f, 0.5f).Sum(), 700);
    EXPECT_LT(At(*picture, 0.5f, 0.5f).Sum(), 120) << "dark between the bars";
    EXPECT_LT(At(*picture, 0.05f, 0.95f).Sum(), 60) << "the game dimmed behind";

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(5);
    EXPECT_TRUE(Tarvo::GamePause::IsPaused());
    Click(270, 643);  // Resume
    EXPECT_FALSE(Tarvo::GamePause::IsPaused());
}

TEST_F(WindowScreenshotTest, TheBackKeyInTheMenuAsksWhetherToQuit) {
    if (!Open(540, 960)) GTEST_SKIP() << whyNot;
    Engine::DialogOverlay& dialog = *runtime.FindObjectsOfType<Engine::DialogOverlay>().front();
    SDL_Event key{};
    key.key.windowID = backend->Window().WindowId();
    key.key.keysym.sym = SDLK_ESCAPE;
    key.type = SDL_KEYDOWN;
    Push(key);
    key.type = SDL_KEYUP;
    Push(key);
    ASSERT_TRUE(FramesUntil([&] { return dialog.Showing(); }));
    auto picture = Shot("quit.png");
    // The game's dark card low on the screen, its accent Yes and the ring of the focus round No.
    EXPECT_LT(At(*picture, 0.5f, 0.72f).Sum(), 150) << "the dark card";
    EXPECT_GT(At(*picture, 0.5f, 0.72f).b, At(*picture, 0.5f, 0.72f).r) << "in the game's navy";
    const auto yes = At(*picture, 0.5f + 140 / 720.0f, 0.852f);
    EXPECT_GT(yes.b, 200);
    EXPECT_GT(yes.b, yes.r + 120);
    EXPECT_GT(At(*picture, 0.5f - 140 / 720.0f - 128 / 720.0f, 0.852f).Sum(), 600) << "the focus";
    EXPECT_LT(At(*picture, 0.05f, 0.95f).Sum(), 60) << "the menu dimmed behind";
}

// How far bright pixels of one row reach from the picture's middle, as a share of its width.
float BrightReach(const Engine::Texture& picture, float y) {
    float reach = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        const float share = float(x) / float(picture.Width() - 1);
        if (ColourAt(picture, share, y).Sum() > 600) reach = std::max(reach, std::abs(share - 0.5f));
    }
    return reach;
}

TEST_F(WindowScreenshotTest, ALandscapeWindowKeepsTheLayoutToThePlayAreaAndFillsTheRest) {
    if (!Open(1280, 720)) GTEST_SKIP() << whyNot;
    // The 9:16 column in the middle is 405 pixels wide: 0.158 of the width each side.
    const float column = 9.0f / 16 * 720 / 1280 / 2;
    auto menu = Shot("landscape-menu.png");
    const float title = BrightReach(*menu, 0.23f);  // the title's middle row
    EXPECT_GT(title, 0.03f) << "the title is drawn";
    EXPECT_LT(title, column) << "and no wider than the play area";
    // The background reaches the window's edges, wherever the shaking camera looks.
    const Engine::Camera& camera = *Engine::Camera::Main();
    const float halfWidth = camera.m_orthographicSize * camera.Aspect();
    for (const auto* fill : runtime.FindObjectsOfType<Tarvo::BackgroundFill>()) {
        Engine::Vector2 corners[4];
        fill->gameObject().GetComponent<Engine::SpriteRenderer>()->WorldCorners(corners);
        EXPECT_LT(corners[0].x, camera.transform().Position().x - halfWidth);
        EXPECT_GT(corners[2].x, camera.transform().Position().x + halfWidth);
    }

    Click(640, 500);
    Frames(90);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(FramesUntil(Tarvo::GamePause::IsPaused));
    auto pause = Shot("landscape-pause.png");
    EXPECT_GT(ColourAt(*pause, 0.5f - 26.0f / 1280 * 0.5625f, 0.5f).Sum(), 700) << "a bar";
    EXPECT_LT(BrightReach(*pause, 0.32f), column) << "the title of the pause";
}

}  // namespace
