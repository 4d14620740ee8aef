#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "game/session/GameSession.h"
#include "support/TemporaryFolder.h"
#include "WindowPicture.h"

/// The real game in a window (SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise),
/// put together by its session as `tarvo` does, with a profile of its own and its pictures in
/// $TARVO_SCREENSHOT_DIR when set; every log line captured.
class GameWindowTest : public ::testing::Test {
protected:
    struct Window {
        int width = 540, height = 960;
        Engine::Screen::Insets insets{};
        float step = 1.0f / 60;
    };

    GameWindowTest();

    /// Opens the window and loads the start scene, which brings the game scene in over the next
    /// frames; `BeforeStart` runs between the two. False, with `whyNot`, on a machine without an
    /// OpenGL ES 3 context.
    bool Open(const Window& window);
    virtual void BeforeStart() {}
    void TearDown() override;

    void Frames(int count);
    std::shared_ptr<Engine::Texture> Shot(const std::string& name) {
        return SaveWindowPicture(*backend, name, folder);
    }
    /// The colour at a fraction of the picture's width and height, from its top-left corner.
    static Rgb At(const Engine::Texture& picture, float x, float y) {
        return ColourAt(picture, x, y);
    }

    Engine::ScopedLogCapture log;
    TemporaryFolder data{"tarvo-shot-data"};
    TemporaryFolder folder{"tarvo-shots"};
    Tarvo::GameSession session;
    Engine::Runtime& runtime;
    std::unique_ptr<Engine::SdlBackend> backend;
    std::string whyNot;
};
