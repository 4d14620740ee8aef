/*
 * Opens a small hidden SDL window, sets its icon from the shipped picture, a torn file and a
 * missing one, and counts the warnings each leaves in the captured log.
 */
#include "engine/backend/sdl/SdlWindowIcon.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(SdlWindowIconTest, TheShippedIconIsTakenAndAnUnreadableOneOnlyWarns) {
    // The final 0 keeps a driver already named in the environment; offscreen is only the fallback.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("icon", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    TemporaryFolder folder("tarvo-icon");
    // The file opens with the eight PNG signature bytes, so only what follows them is malformed.
    std::ofstream(folder / "torn.png") << "\x89PNG\r\n\x1a\n torn";

    Engine::ScopedLogCapture log;
    Engine::SetWindowIcon(window, TARVO_ASSETS_DIR "/Icons/tarvo_128.png");
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "icon"), 0);
    for (const char* name : {"torn.png", "missing.png"}) {
        Engine::SetWindowIcon(window, folder / name);
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning, name), 1) << name;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
