#pragma once

#include <memory>

#include "engine/backend/sdl/GlGraphicsDevice.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

/// A fresh engine whose render pipeline draws with the OpenGL ES device into a small window,
/// on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise. Without a GL context the
/// test is skipped, with the reason. The camera of `MakeCamera` shows one world unit per pixel,
/// origin at the screen's centre.
class GlTest : public EngineTest {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 128;

    /// The window's size in pixels; tests of layouts at phone sizes ask for a larger one.
    virtual glm::ivec2 WindowSize() const { return {kWidth, kHeight}; }

    void SetUp() override;
    void TearDown() override;

    /// Runs one whole frame (its render step included) and reads the screen back.
    std::shared_ptr<Engine::Texture> Frame();
    /// `y` counts from the top row of the picture.
    static Engine::Color PixelAt(const Engine::Texture& image, int x, int y);

    Engine::Camera& MakeCamera(Engine::Color background = Engine::Color::Black());
    static std::shared_ptr<Engine::Texture> Solid(Engine::Color color, int width = 4,
                                                  int height = 4);
    /// A sprite of `texture`, one texture pixel per world unit, centred at `position`.
    Engine::SpriteRenderer& MakeSprite(const char* name, Engine::Vector3 position,
                                       std::shared_ptr<Engine::Texture> texture);

    std::unique_ptr<Engine::SdlWindow> window;
    std::unique_ptr<Engine::GlGraphicsDevice> device;
    std::unique_ptr<Engine::RenderPipeline> pipeline;
};

/// Channel-wise comparison with a tolerance of two steps of 255.
::testing::AssertionResult NearColor(Engine::Color expected, Engine::Color actual);
