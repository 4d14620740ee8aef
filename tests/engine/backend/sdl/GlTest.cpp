/*
 * Opens a small window for each test, builds a graphics device and a render pipeline on it, and
 * supplies builders for the objects a scene needs. A test makes a camera and sprites, calls
 * `Frame` to step the engine and read the screen back, then compares single pixels through
 * `PixelAt` and `NearColor`. The window has to come first, and everything is taken down in the
 * reverse order.
 */
#include "GlTest.h"

#include <cmath>
#include <cstdlib>

#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

using Engine::Camera;
using Engine::Color;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Texture;
using Engine::Vector3;

void GlTest::SetUp() {
    // The last argument 0 keeps a value that is already in the environment. It has to be set
    // before the window is made, which is when SDL's video driver matters.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::SdlWindow::Settings settings;
    settings.title = "GL test";
    settings.width = WindowSize().x;
    settings.height = WindowSize().y;
    settings.vsync = false;
    try {
        window = std::make_unique<Engine::SdlWindow>(settings);
    } catch (const Engine::SdlError& e) {
        // The macro returns from `SetUp`, so the device and the pipeline stay null. `TearDown`
        // still runs after a skip, and resetting a null pointer does nothing.
        GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << e.what();
    }
    const std::string shaders = TARVO_ASSETS_DIR "/shaders/";
    device = std::make_unique<Engine::GlGraphicsDevice>(
        Engine::Shader::Load(shaders + "Sprite.glsl"), Engine::Shader::Load(shaders + "Blit.glsl"));
    device->SetScreenSize(window->PixelWidth(), window->PixelHeight());
    pipeline = std::make_unique<Engine::RenderPipeline>(runtime, *device);
}

void GlTest::TearDown() {
    // The pipeline was given a reference to the device, and the device draws in the window's GL
    // context, so each goes before what it depends on.
    pipeline.reset();
    device.reset();
    window.reset();
}

std::shared_ptr<Texture> GlTest::Frame() {
    Step();
    return device->ReadPixels(nullptr);
}

Color GlTest::PixelAt(const Texture& image, int x, int y) {
    return image.GetPixel(x, y);
}

Camera& GlTest::MakeCamera(Color background) {
    GameObject& o = GameObject::Create("Main Camera");
    o.transform().SetPosition({0, 0, -10});
    Camera& camera = o.AddComponent<Camera>();
    // The orthographic size is half of the visible height: a window 128 pixels high gets 64, which
    // shows 128 world units over 128 pixels.
    camera.m_orthographicSize = float(WindowSize().y) / 2.0f;
    camera.m_backgroundColor = background;
    return camera;
}

std::shared_ptr<Texture> GlTest::Solid(Color color, int width, int height) {
    auto texture = std::make_shared<Texture>("solid", width, height);
    texture->Fill(color);
    texture->SetFilter(Engine::FilterMode::Point);
    return texture;
}

SpriteRenderer& GlTest::MakeSprite(const char* name, Vector3 position,
                                   std::shared_ptr<Texture> texture) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.m_sprite = Engine::Sprite::FromTexture(std::move(texture), 1);
    return r;
}

::testing::AssertionResult NearColor(Color expected, Color actual) {
    // The extra half step absorbs float rounding: channels two steps apart pass, channels three
    // steps apart fail.
    const float tolerance = 2.5f / 255.0f;
    if (std::abs(expected.r - actual.r) <= tolerance &&
        std::abs(expected.g - actual.g) <= tolerance &&
        std::abs(expected.b - actual.b) <= tolerance &&
        std::abs(expected.a - actual.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << "), got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
           << actual.a << ")";
}
