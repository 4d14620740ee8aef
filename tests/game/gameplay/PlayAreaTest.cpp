/*
 * Checks how the camera size follows the window shape, and that the background still covers what
 * the camera then sees. The first test calls the size calculation directly with plain numbers. The
 * second lets a frame run with both components in a scene, so the fill has to work from the
 * camera's new size and its shaken position.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/gameplay/BackgroundFill.h"
#include "game/gameplay/PlayAreaCamera.h"
#include "support/EngineTest.h"

namespace {

using Engine::Vector2;
using Tarvo::PlayAreaCamera;

TEST(PlayAreaCameraTest, TheCameraShowsThePlayAreaWholeInEveryShape) {
    struct Case {
        float aspect, size;
    };
    // The size is half the visible height. At aspect 9/32 a width of 9 needs a height of 32, hence
    // 16; the wider shapes keep 16 / 2 = 8.
    const Vector2 area{9, 16};
    const Case cases[] = {
        {9 / 16.0f, 8},     // the play area's own shape
        {16 / 9.0f, 8},     // wider: the height decides, the sides show more
        {9 / 32.0f, 16},    // twice as narrow: twice the height, the width just seen
        {0, 8},             // no target to measure
        {NAN, 8},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayAreaCamera::OrthographicSizeFor(area, c.aspect), c.size) << c.aspect;
    EXPECT_FLOAT_EQ(PlayAreaCamera::OrthographicSizeFor({0, 16}, 0.1f), 8) << "no width";
}

class BackgroundFillTest : public EngineTest {};

TEST_F(BackgroundFillTest, TheTiledBackgroundCoversAWindowOfAnyShapeAroundTheShakenCamera) {
    Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    eye.AddComponent<PlayAreaCamera>();
    Engine::GameObject& grid = Engine::GameObject::Create("Grid");
    grid.transform().SetLocalScale({1.8f, 1.8f, 1});
    auto& sprite = grid.AddComponent<Engine::SpriteRenderer>();
    sprite.m_sprite =
        Engine::Sprite::FromTexture(std::make_shared<Engine::Texture>("grid", 1024, 1024));
    grid.AddComponent<Tarvo::BackgroundFill>().m_margin = 0.5f;
    // At 400 x 1600 the aspect is 0.25, so a half width of 4.5 needs a half height of 18.
    for (Vector2 screen : {Vector2{1080, 1920}, Vector2{2560, 1080}, Vector2{400, 1600}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Engine::Screen::SetSize(int(screen.x), int(screen.y));
        eye.transform().SetLocalPosition({0.3f, -0.2f, -10});  // mid-shake
        Step();
        const float halfHeight = camera.m_orthographicSize;
        const float halfWidth = halfHeight * camera.Aspect();
        EXPECT_GE(halfWidth, 4.5f - 1e-4f) << "the play area's width is seen";
        Vector2 corners[4];
        // Corner 0 is compared as the lower left and corner 2 as the upper right.
        sprite.WorldCorners(corners);
        EXPECT_LE(corners[0].x, 0.3f - halfWidth);
        EXPECT_LE(corners[0].y, -0.2f - halfHeight);
        EXPECT_GE(corners[2].x, 0.3f + halfWidth);
        EXPECT_GE(corners[2].y, -0.2f + halfHeight);
    }
}

}  // namespace
