/*
 * Tests the distortion effect through the commands a recording device collects. The fixture puts
 * the effect on a main camera; each Step() runs a frame in which the effect's own second camera
 * renders the distortion layers into a reduced buffer, and a composite material uses that buffer
 * to displace the image. The tests then read the recorded clears, copies and blits together with
 * the effect's camera and material. The shader is left unset at first, so a test that needs the
 * pass calls GiveShader() before stepping.
 */
#include "game/effects/DistortionImageEffect.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingGraphicsDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace {

using Engine::Camera;
using Engine::Screen;
using Factor = Tarvo::DistortionImageEffect::Factor;
using Kind = Engine::RecordingGraphicsDevice::Kind;

constexpr const char* kMissingShader = "DistortionImageEffect: composite shader not assigned";

class DistortionImageEffectTest : public EngineTest {
protected:
    DistortionImageEffectTest() {
        // The screen size is shared by all tests and some change it, so it is set here and put
        // back in the destructor.
        Screen::SetSize(1080, 1920);
        Engine::GameObject& o = Engine::GameObject::Create("Main Camera");
        o.transform().SetPosition({1, 2, -10});
        camera = &o.AddComponent<Camera>();
        // Leaves out layer 8, so the main camera does not draw the distortion objects themselves.
        camera->m_cullingMask = Engine::LayerMask::Of({0});
        // Half the height of the view: 14 units over 1920 pixels is about 137 pixels per unit.
        camera->m_orthographicSize = 7;
        // Set in advance so that a test can see the effect add the depth flag without losing this
        // one.
        camera->m_depthTextureMode = Engine::kDepthTextureNormals;
        effect = &o.AddComponent<Tarvo::DistortionImageEffect>();
        effect->distortionLayers = Engine::LayerMask::Of({8});
        effect->distortionScale = 0.03f;
    }
    ~DistortionImageEffectTest() override { Screen::SetSize(1080, 1920); }

    void GiveShader() {
        effect->compositeShader =
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/DistortionComposite.glsl");
    }
    /// A square on the distortion layer, `size` world units wide (the camera sees 14 high).
    Engine::SpriteRenderer& AddDistortion(Engine::Vector3 position, float size) {
        Engine::GameObject& o = Engine::GameObject::Create("Shock wave");
        o.SetLayer(8);
        o.transform().SetPosition(position);
        o.transform().SetLocalScale({size, size, 1});
        auto texture = std::make_shared<Engine::Texture>("wave", 4, 4);
        auto& sprite = o.AddComponent<Engine::SpriteRenderer>();
        // Four pixels at 4 pixels per unit make a sprite one unit wide, so the object's scale is
        // its width in world units.
        sprite.m_sprite = Engine::Sprite::FromTexture(texture, 4);
        return sprite;
    }
    int ObjectsNamed(const std::string& name) const {
        int count = 0;
        // Entries of the object list can be empty, so each is checked before its name is read.
        for (const auto& o : runtime.Objects()) count += o && o->Name() == name;
        return count;
    }

    // Declared before the pipeline, which is constructed with it and so has to be destroyed first.
    Engine::RecordingGraphicsDevice device;
    Engine::RenderPipeline pipeline{runtime, device};
    Camera* camera = nullptr;
    Tarvo::DistortionImageEffect* effect = nullptr;
};

// Integer division drops the remainder: 1081 / 2 is 540, and 1927 / 8 is 240 rather than 240.875.
TEST_F(DistortionImageEffectTest, BufferIsTheScreenDividedByTheFactorTruncated) {
    struct Case {
        int width, height;
        Factor factor;
        int bufferWidth, bufferHeight;
    };
    const Case cases[] = {
        {1080, 1920, Factor::Half, 540, 960},   {1080, 1920, Factor::Quarter, 270, 480},
        {1080, 1920, Factor::Eighth, 135, 240}, {1081, 1920, Factor::Half, 540, 960},
        {1081, 1927, Factor::Eighth, 135, 240},
    };
    GiveShader();
    AddDistortion({1, 2, 0}, 1);
    for (const Case& c : cases) {
        // Size and factor change between frames on the same effect, so the buffer has to follow
        // both without the effect being switched off and on.
        Screen::SetSize(c.width, c.height);
        effect->factor = c.factor;
        Step();
        const Engine::RenderTexture& buffer = *effect->effectCamera->m_targetTexture;
        EXPECT_EQ(c.bufferWidth, buffer.Width()) << c.width << " / " << int(c.factor);
        EXPECT_EQ(c.bufferHeight, buffer.Height()) << c.height << " / " << int(c.factor);
        EXPECT_FALSE(buffer.HasDepthBuffer());
    }
}

TEST_F(DistortionImageEffectTest, WithoutShaderTheImagePassesThroughAndEachFrameSaysSo) {
    AddDistortion({1, 2, 0}, 1);
    Step(3);
    EXPECT_EQ(3, log->Count(Engine::LogLevel::Info, kMissingShader));
    EXPECT_TRUE(device.CommandsOf(Kind::Blit).empty()) << "the camera draws onto the screen";
    // The missing shader is noticed before anything is made: no pooled texture, no material and no
    // second camera.
    EXPECT_EQ(0u, pipeline.Pool().CreatedCount());
    EXPECT_FALSE(effect->compositeMaterial);
    EXPECT_EQ(0, ObjectsNamed("DistortionCam"));
}

// Nothing drawn into the buffer: no pass and no copy. A little: the part it covers is
// composited where it lies. Much: the camera draws into a texture composited over the screen.
TEST_F(DistortionImageEffectTest, ThePassCoversOnlyWhatTheBufferDisplaces) {
    struct Case {
        const char* name;
        Engine::Vector3 position;
        float size;  // 0: no distortion object
        int wholeBlits;
        int regionBlits;
    };
    const Case cases[] = {
        {"nothing on the layers", {1, 2, 0}, 0, 0, 0},
        {"out of view", {40, 2, 0}, 1, 0, 0},
        {"a small wave", {1, 2, 0}, 1, 0, 1},
        {"over the whole view", {1, 2, 0}, 30, 1, 0},
    };
    GiveShader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SpriteRenderer* wave = c.size > 0 ? &AddDistortion(c.position, c.size) : nullptr;
        // Cleared after the wave is made, so the counts below cover this one frame only.
        device.ClearCommands();
        Step();
        // A blit with a default rectangle covers the whole target; one with any other rectangle is
        // a composite in place.
        int whole = 0, region = 0;
        for (const auto& blit : device.CommandsOf(Kind::Blit)) {
            EXPECT_EQ(effect->compositeMaterial->Id(), blit.material);
            EXPECT_TRUE(blit.target.IsNull()) << "onto the screen";
            (blit.rect == Engine::Rect{} ? whole : region) += 1;
        }
        EXPECT_EQ(c.wholeBlits, whole);
        EXPECT_EQ(c.regionBlits, region);
        if (whole + region == 0) {
            EXPECT_EQ(1u, device.CommandsOf(Kind::Clear).size()) << "the screen's only: no buffer";
        }
        const auto copies = device.CommandsOf(Kind::CopyRegion);
        // Compositing in place reads the screen it also writes to, so the part is copied first.
        // The whole pass has the image in a texture already and needs no copy. The assertion stops
        // the test before copies[0] is read from an empty list.
        ASSERT_EQ(size_t(c.regionBlits), copies.size());
        if (c.regionBlits) {
            // The wave is a unit square at the view's centre: 1920 / 14 pixels wide; the copy
            // reaches `distortionScale` of the screen further than the composite.
            const Engine::Rect composite = device.CommandsOf(Kind::Blit)[0].rect;
            EXPECT_NEAR(1920.0f / 14, composite.width, 12);
            // The region is centred on the view: with a width of about 137 it starts near 540 -
            // 68.5 = 471.5.
            EXPECT_NEAR(540 - composite.width / 2, composite.x, 6);
            // The margin is 0.03 × 1080 + 1 = 33.4 pixels on each side, so the copy is about 67
            // pixels wider than the composite. Without it, displaced samples near the edge would
            // fall outside the copy.
            EXPECT_NEAR(composite.width + 2 * (0.03f * 1080 + 1), copies[0].rect.width, 2);
            // Vertically the margin follows the height: 0.03 × 1920 + 1 = 58.6 pixels.
            EXPECT_NEAR(composite.y - (0.03f * 1920 + 1), copies[0].rect.y, 2);
            EXPECT_TRUE(copies[0].source.IsNull()) << "read from the screen";
        }
        // Every temporary texture has to be back in the pool when the frame is over, whichever way
        // the pass went.
        EXPECT_EQ(0u, pipeline.Pool().InUseCount());
        // Removed at once, because a deferred destruction would leave this wave in the next row's
        // frame.
        if (wave) runtime.DestroyImmediate(wave->gameObject());
    }
}

TEST_F(DistortionImageEffectTest, FramePassRendersTheLayersIntoTheBufferThenComposites) {
    GiveShader();
    // At 30 units the wave is larger than the 14-unit view, which forces the whole pass: one blit
    // and no copied region.
    AddDistortion({1, 2, 0}, 30);
    Step();
    EXPECT_EQ(Engine::kDepthTextureNormals | Engine::kDepthTextureDepth,
              camera->m_depthTextureMode);

    Camera& second = *effect->effectCamera;
    EXPECT_EQ("DistortionCam", second.gameObject().Name());
    EXPECT_EQ(&camera->transform(), second.transform().Parent());
    // Disabled even though it has just rendered: the effect drives it, so it takes no turn of its
    // own in the frame.
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(Engine::LayerMask::Of({8}), second.m_cullingMask);
    EXPECT_EQ(7.0f, second.m_orthographicSize);
    EXPECT_EQ(camera->transform().Position(), second.transform().Position());
    EXPECT_EQ(Engine::RenderingPath::Forward, second.m_renderingPath);
    EXPECT_EQ(Engine::kDepthTextureNone, second.m_depthTextureMode);
    EXPECT_FALSE(second.m_useOcclusionCulling);

    // The buffer is cleared to "no displacement", then composited with it onto the screen.
    const Engine::ObjectId buffer = second.m_targetTexture->Id();
    const auto& commands = device.Commands();
    // Looks for the clear that directly follows the switch to the buffer, since the screen is
    // cleared as well. Comparing with the first command keeps &c - 1 from pointing before the
    // start of the list.
    auto clear = std::find_if(commands.begin(), commands.end(), [&](const auto& c) {
        return c.kind == Kind::Clear && &c != &commands.front() &&
               (&c - 1)->kind == Kind::SetTarget && (&c - 1)->target == buffer;
    });
    ASSERT_NE(commands.end(), clear);
    EXPECT_TRUE(clear->clearColor);
    EXPECT_EQ((Engine::Color{0.5f, 0.5f, 1.0f, 0.0f}), clear->color);
    const auto blits = device.CommandsOf(Kind::Blit);
    ASSERT_EQ(1u, blits.size());
    EXPECT_EQ(effect->compositeMaterial->Id(), blits[0].material);
    EXPECT_TRUE(blits[0].target.IsNull());
    EXPECT_EQ(buffer, effect->compositeMaterial->GetTexture("_DistortionRT")->Id());
    EXPECT_FLOAT_EQ(0.03f, effect->compositeMaterial->GetFloat("_DistortionScale"));
    EXPECT_EQ(0, log->Count(kMissingShader));
}

TEST_F(DistortionImageEffectTest, CameraMovesAreFollowedAndNoBufferIsMadePerFrame) {
    GiveShader();
    Step(2);
    // The first frames may make whatever the effect needs; from here on the number must not grow,
    // even though the camera moves and zooms.
    const uint64_t created = pipeline.Pool().CreatedCount();
    camera->transform().SetPosition({-3, 4, -10});
    camera->m_orthographicSize = 9;
    Step(10);
    EXPECT_EQ(created, pipeline.Pool().CreatedCount());
    EXPECT_EQ(0u, pipeline.Pool().InUseCount());
    EXPECT_EQ(Engine::Vector3(-3, 4, -10), effect->effectCamera->transform().Position());
    EXPECT_EQ(9.0f, effect->effectCamera->m_orthographicSize);
}

TEST_F(DistortionImageEffectTest, DisablingDropsTheMaterialButKeepsTheOneEffectCamera) {
    GiveShader();
    Step();
    // Kept as an id rather than a reference, because the material itself is gone once the effect
    // is disabled.
    const Engine::ObjectId first = effect->compositeMaterial->Id();
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->compositeMaterial);
    Step();
    EXPECT_FALSE(effect->compositeMaterial) << "a disabled effect makes nothing";
    effect->SetEnabled(true);
    Step();
    ASSERT_TRUE(effect->compositeMaterial);
    EXPECT_NE(first, effect->compositeMaterial->Id());
    // The material was made anew, but the second camera was reused: re-enabling must not leave
    // another one in the scene.
    EXPECT_EQ(1, ObjectsNamed("DistortionCam"));
}

TEST_F(DistortionImageEffectTest, DisabledEffectCalledDirectlyCopiesWithoutALogLine) {
    GiveShader();
    effect->SetEnabled(false);
    Engine::RenderTexture source("source", 16, 16);
    Engine::RenderTexture destination("destination", 16, 16);
    // Called by hand, with no frame run before it, so the single blit found below is the effect's
    // own. It carries no material, which makes it a plain copy.
    effect->OnRenderImage(source, &destination);
    const auto blits = device.CommandsOf(Kind::Blit);
    ASSERT_EQ(1u, blits.size());
    EXPECT_EQ(source.Id(), blits[0].source);
    EXPECT_EQ(destination.Id(), blits[0].target);
    EXPECT_TRUE(blits[0].material.IsNull());
    EXPECT_EQ(0, log->Count(kMissingShader));
}

TEST_F(DistortionImageEffectTest, DebugDrawPutsTheWholeBufferInTheTopLeftCorner) {
    GiveShader();
    Step();
    EXPECT_TRUE(device.CommandsOf(Kind::DrawTexture).empty()) << "off by default";
    effect->debugOptions.debugDrawBuffers = true;
    device.ClearCommands();
    Step();
    const auto draws = device.CommandsOf(Kind::DrawTexture);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(effect->effectCamera->m_targetTexture->Id(), draws[0].source);
    EXPECT_EQ((Engine::Rect{0, 0, 128, 128}), draws[0].rect);
    // Pixel (0, 0) is the screen's top-left corner, (width, height) its bottom-right one.
    const Engine::Vector4 topLeft = draws[0].matrix * Engine::Vector4(0, 0, 0, 1);
    const Engine::Vector4 bottomRight = draws[0].matrix * Engine::Vector4(1080, 1920, 0, 1);
    EXPECT_NEAR(-1, topLeft.x, 1e-5);
    EXPECT_NEAR(1, topLeft.y, 1e-5);
    EXPECT_NEAR(1, bottomRight.x, 1e-5);
    EXPECT_NEAR(-1, bottomRight.y, 1e-5);
    // The matrix is restored for whatever draws next.
    device.ClearCommands();
    // Draws outside the effect to see which matrix was left behind.
    pipeline.DrawTexture({0, 0, 1, 1}, *effect->effectCamera->m_targetTexture);
    // Here y runs upwards from 0 at the bottom, the reverse of the debug drawing's matrix.
    EXPECT_EQ(glm::ortho(0.0f, 1080.0f, 0.0f, 1920.0f, -1.0f, 1.0f),
              device.CommandsOf(Kind::DrawTexture)[0].matrix);
}

}  // namespace
