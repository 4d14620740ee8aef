/*
 * Drives the backend's real window and frame loop and checks what comes out: saved pictures, frame
 * counts, pointer events, the safe area and the stored fullscreen choice. A test adjusts
 * `settings` before it calls `Open`, which builds the backend from them, and skips itself when
 * there is no GL context. It then lets `Run` loop to its end or steps with `RunFrame`, in some
 * tests after pushing an event into SDL's own queue for that frame to pick up. Results are read
 * from the backend, from engine-wide state such as Screen, Prefs and PointerInput, and from the
 * log.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlVideoPreload.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePresentation.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

// The real frame loop on SDL's offscreen driver (unless SDL_VIDEODRIVER says otherwise).
class SdlBackendTest : public EngineTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value that is already in the environment, so a driver chosen
        // outside the test wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        settings.window.width = 60;
        settings.window.height = 100;
        settings.shaderFolder = TARVO_ASSETS_DIR "/shaders";
    }
    // Closes the window before the fixture's members go. A null `backend` is fine here: a skipped
    // test leaves one, and so does a test that closed its window itself.
    void TearDown() override {
        backend.reset();
    }

    /// Opens the window with `settings`; false (and `whyNot`) when there is no GL context.
    bool Open() {
        // Only an SdlError becomes a skip; any other exception leaves `Open` and fails the test.
        // When the constructor throws, `backend` keeps the value it had.
        try {
            backend = std::make_unique<Engine::SdlBackend>(runtime, settings);
        } catch (const Engine::SdlError& e) {
            whyNot = std::string("No OpenGL ES 3 context on this machine: ") + e.what();
            return false;
        }
        return true;
    }

    Engine::SdlBackend::Settings settings;
    TemporaryFolder folder{"tarvo-backend"};
    std::unique_ptr<Engine::SdlBackend> backend;
    std::string whyNot;
};

TEST_F(SdlBackendTest, SavesTheAskedFrameAndEndsTheRun) {
    settings.screenshotPath = (folder / "frame.png").string();
    settings.screenshotFrame = 3;
    if (!Open()) GTEST_SKIP() << whyNot;
    EXPECT_EQ(60, Engine::Screen::Width());
    EXPECT_EQ(100, Engine::Screen::Height());
    EXPECT_EQ((Engine::Rect{0, 0, 60, 100}), Engine::Screen::SafeArea());

    // This test sets no frame limit, so the saved picture is what ends the run: frame 3 is saved,
    // and `Run` returns 3, the number of frames it ran.
    EXPECT_EQ(3, backend->Run());
    auto picture = Engine::ImageFile::LoadPng(settings.screenshotPath);
    EXPECT_EQ(60, picture->Width());
    EXPECT_EQ(100, picture->Height());
    EXPECT_EQ(1, log->Count("Screenshot of frame 3 saved"));
}

TEST_F(SdlBackendTest, OpensAfterItsDriverWasPreloadedWithTheShownPicturesDecoded) {
    // The pixels come from a callback, so they stay pending until something asks for them. It must
    // return 2 × 2 pixels × 4 bytes = 16 bytes.
    auto pending = [](const char* name) {
        return std::make_shared<Engine::Texture>(name, 2, 2, Engine::TextureFormat::RGBA8, [] {
            return std::vector<uint8_t>(16, 255);
        });
    };
    // The return type `auto&` hands back the component itself, which its object owns; a plain
    // `auto` would try to copy it, and disabling a copy would not hide the sprite.
    auto sprite = [](const char* name, std::shared_ptr<Engine::Texture> texture) -> auto& {
        auto& r = Engine::GameObject::Create(name).AddComponent<Engine::SpriteRenderer>();
        r.m_sprite = Engine::Sprite::FromTexture(std::move(texture), 2);
        return r;
    };
    auto shown = pending("shown"), hidden = pending("hidden");
    sprite("Shown", shown);
    sprite("Hidden", hidden).SetEnabled(false);

    auto preload = std::make_unique<Engine::SdlVideoPreload>();
    // A raw pointer: the local `preload` stays the owner. It dies when the test body ends, before
    // `TearDown` runs, so the body has to close the backend itself.
    settings.window.preload = preload.get();
    settings.frames = 2;
    if (!Open()) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(shown->PixelsPending()) << "decoded before the first frame";
    EXPECT_TRUE(hidden->PixelsPending()) << "a disabled renderer draws nothing";
    EXPECT_EQ(2, backend->Run());
    EXPECT_EQ(1, log->Count("First frame shown"));
    backend.reset();  // the window goes before the preload lets SDL's video go
}

TEST_F(SdlBackendTest, ACallWaitingForAFrameRunsOnceThatFrameIsShown) {
    if (!Open()) GTEST_SKIP() << whyNot;
    backend->RunFrame();
    // No frame count is -1, so this value shows that the call has not run. One frame ran before
    // the request, so the call belongs to the second and must already see `FramesRun` at 2.
    int64_t shownAfter = -1;
    Engine::FramePresentation::AfterNextPresent([&] { shownAfter = backend->FramesRun(); });
    EXPECT_EQ(shownAfter, -1);
    backend->RunFrame();
    EXPECT_EQ(shownAfter, 2);
    EXPECT_FALSE(Engine::FramePresentation::Waiting());
}

// A simulated notch in points becomes pixels of the drawable (one each on the offscreen driver).
TEST_F(SdlBackendTest, SimulatedNotchInsetsTheSafeArea) {
    settings.window.safeAreaInsets = {12, 6, 4, 2};
    if (!Open()) GTEST_SKIP() << whyNot;
    const float perPoint = float(Engine::Screen::Width()) / backend->Window().PointSize().x;
    // With one pixel per point: x is the third inset, 4, and y the second, 6; the width loses the
    // third and fourth, 60 - (4 + 2) = 54, and the height the first and second, 100 - (12 + 6) =
    // 82.
    EXPECT_EQ((Engine::Rect{4 * perPoint, 6 * perPoint, 60 - 6 * perPoint, 100 - 18 * perPoint}),
              Engine::Screen::SafeArea());
}

// Counted, so that the run that asked for it fails; a full disk included.
TEST_F(SdlBackendTest, AScreenshotThatCannotBeWrittenIsLoggedCountedAndTheRunStillEnds) {
    // Two different failures: a file in a missing folder cannot be opened, while /dev/full opens
    // but refuses the data written to it.
    for (const std::string& path :
         {(folder / "no such folder" / "frame.png").string(), std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        settings.screenshotPath = path;
        if (!Open()) GTEST_SKIP() << whyNot;
        EXPECT_EQ(1, backend->Run());
        // The count belongs to one backend and each path gets a new one, so it is 1 both times.
        // The log lives on through the loop, which is why its checks name the path.
        EXPECT_EQ(1, backend->FailedScreenshots());
        EXPECT_EQ(1, log->Count(Engine::LogLevel::Error,
                                "Screenshot not saved: image file '" + path + "' cannot be"));
        EXPECT_EQ(0, log->Count("saved to " + path));
        // Without this, `Open` would build the second backend while the first still holds its
        // window, because the assignment destroys the old one last.
        backend.reset();
    }
}

// As an input script's `shot` asks for it: saved once a frame fills the window, or counted.
TEST_F(SdlBackendTest, TheNextFramesPictureIsSavedOrCountedAsFailed) {
    if (!Open()) GTEST_SKIP() << whyNot;
    const std::string saved = (folder / "next.png").string();
    // One backend serves both paths, so its failure count adds up: 0 after the good path, 1 after
    // the bad one.
    for (const auto& [path, failed] : {std::pair{saved, 0}, {std::string("/dev/full"), 1}}) {
        SCOPED_TRACE(path);
        backend->ScreenshotNextFrame(path);
        // The bound of `kWholeFrameWait` + 1 frames keeps a picture that never comes from hanging
        // the test; the check after the loop then fails instead.
        for (int frame = 0; frame <= Engine::SdlBackend::kWholeFrameWait; ++frame)
            if (backend->ScreenshotPending()) backend->RunFrame();
        EXPECT_FALSE(backend->ScreenshotPending());
        EXPECT_EQ(backend->FailedScreenshots(), failed);
    }
    EXPECT_EQ(Engine::ImageFile::LoadPng(saved)->Width(), 60);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Screenshot not saved: image file '/dev/full'"),
              1);
}

TEST_F(SdlBackendTest, RunsTheAskedFramesAndStopsOnQuit) {
    settings.frames = 4;
    if (!Open()) GTEST_SKIP() << whyNot;
    EXPECT_EQ(4, backend->Run());
    EXPECT_EQ(4, Engine::Time::FrameCount());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The event is handled before the frame would run: `RunFrame` returns false to end the loop,
    // and the count stays at the 4 frames of `Run`.
    EXPECT_FALSE(backend->RunFrame());
    EXPECT_EQ(4, backend->FramesRun()) << "the frame of the quit does not run";
}

TEST_F(SdlBackendTest, QueuedMouseEventsReachThePointerQueue) {
    if (!Open()) GTEST_SKIP() << whyNot;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.windowID = backend->Window().WindowId();
    down.button.x = 15;
    down.button.y = 25;
    SDL_PushEvent(&down);
    backend->RunFrame();
    // Nothing in the scene takes pointer events, so they wait in the queue.
    const auto events = Engine::PointerInput::TakeAll();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(Engine::PointerPhase::Down, events[0].phase);
    EXPECT_FLOAT_EQ(15, events[0].position.x);
    // SDL counts y down from the top, the engine up from the bottom: 100 - 25 = 75.
    EXPECT_FLOAT_EQ(75, events[0].position.y);
}

// The zeroed rest of the event means no modifier and no repeat, so it reads as a fresh press.
SDL_Event KeyDown(SDL_Keycode sym) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    return key;
}

TEST_F(SdlBackendTest, TheFullscreenChoiceIsRememberedByTheNextRun) {
    // Has to come before `Open`, so that the window's stored state is looked up in this test's own
    // folder.
    Engine::Application::SetPersistentDataPath(folder.Path().string());
    settings.rememberWindow = true;
    if (!Open()) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(backend->Window().Fullscreen());
    SDL_Event f11 = KeyDown(SDLK_F11);
    SDL_PushEvent(&f11);
    backend->RunFrame();
    if (!backend->Window().Fullscreen())
        GTEST_SKIP() << "this video driver has no fullscreen (" << SDL_GetCurrentVideoDriver() << ")";
    EXPECT_EQ(1, Engine::Prefs::Store().values["WindowFullscreen"]) << "saved to the file at once";
    EXPECT_EQ(Engine::Screen::Width(), backend->Window().PixelWidth());

    // The old window must be gone before the next run opens. That run is asserted, not skipped,
    // since a GL context was available a moment ago.
    backend.reset();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(backend->Window().Fullscreen()) << "the next run opens as the player left it";
    SDL_Event altEnter = KeyDown(SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altEnter);
    backend->RunFrame();
    EXPECT_FALSE(backend->Window().Fullscreen());
    EXPECT_EQ(0, Engine::Prefs::Store().values["WindowFullscreen"]);
    // The second run opened in fullscreen and never showed a window of this size, so the size has
    // to come from `settings` or the stored state, not from the screen.
    EXPECT_EQ((Engine::Vector2{60, 100}), backend->Window().PointSize()) << "back to its own size";
}

TEST_F(SdlBackendTest, AWindowOfAGivenSizeLeavesThePreferencesAlone) {
    Engine::Application::SetPersistentDataPath(folder.Path().string());
    // A stored 1 would open the window in fullscreen if it were read; `rememberWindow` is not set
    // here, so it must have no effect.
    Engine::Prefs::SetInt("WindowFullscreen", 1);
    if (!Open()) GTEST_SKIP() << whyNot;
    EXPECT_FALSE(backend->Window().Fullscreen());
    SDL_Event f11 = KeyDown(SDLK_F11);
    SDL_PushEvent(&f11);
    backend->RunFrame();
    EXPECT_EQ(1, Engine::Prefs::Store().values["WindowFullscreen"]);
}

}  // namespace
