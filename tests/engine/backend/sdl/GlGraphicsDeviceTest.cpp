/*
 * Draws small scenes through the render pipeline and checks single pixels of the picture read back
 * from the device. A test places a camera and sprites, perhaps with a material, lets Frame draw
 * them and compares colours at chosen points. PixelAt counts rows from the top while world y
 * points up, so the expected points also settle which way up things are drawn. Some tests look
 * beyond the picture at the device's draw calls and texture count, or at the log.
 */
#include "engine/backend/sdl/GlGraphicsDevice.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GlTest.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Top half red, bottom half blue: shows whether a picture arrives upside down.
std::shared_ptr<Engine::Texture> RedOverBlue(int width, int height) {
    auto texture = std::make_shared<Engine::Texture>("red over blue", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, y < height / 2 ? kRed : kBlue);
    // Point filtering keeps the seam between the halves sharp, with no mixed colours near it.
    texture->SetFilter(Engine::FilterMode::Point);
    return texture;
}

// The shipped sprite shader's vertex stage with a fragment stage of the test's own.
std::shared_ptr<Engine::Shader> ShaderWithFragment(const std::string& fragment) {
    // Keeps the source up to its fragment stage and appends a new one. `fragment` brings its own
    // uniforms and main and writes fragColor; v_uv and v_color are declared for it and must match
    // the outputs of the vertex stage in name and type.
    const std::string sprite =
        Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl")->Source();
    const size_t fragmentStage = sprite.find("#ifdef FRAGMENT");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_NE(fragmentStage, std::string::npos);
    return std::make_shared<Engine::Shader>("test", sprite.substr(0, fragmentStage) + R"(
#ifdef FRAGMENT
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
)" + fragment + "\n#endif\n");
}

TEST_F(GlTest, SpriteAppearsUprightWhereTheCameraSeesIt) {
    MakeCamera();
    MakeSprite("Backdrop", {0, 0, 1}, RedOverBlue(kWidth, kHeight));
    auto frame = Frame();
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, kWidth / 2, 4)));
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*frame, kWidth / 2, kHeight - 4)));
}

TEST_F(GlTest, SpritePlacementFollowsWorldAndCameraPositions) {
    struct Case {
        Vector3 camera, sprite;
        int x, yFromTop;
    };
    // One world unit is one pixel and the camera's position lands at (32, 64). So x = 32 + the
    // sprite's offset to the right and yFromTop = 64 - its offset upwards: (16, 32) gives 48 and
    // 32. In the last case both move alike, and the dot stays in the centre.
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, 32, 64},
        {{0, 0, -10}, {16, 32, 0}, 48, 32},
        {{0, 0, -10}, {-24, -48, 0}, 8, 112},
        {{10, -20, -10}, {10, -20, 0}, 32, 64},
    };
    Engine::Camera& camera = MakeCamera();
    auto& sprite = MakeSprite("Dot", {}, Solid(kGreen, 8, 8));
    for (const Case& c : cases) {
        camera.transform().SetPosition(c.camera);
        sprite.transform().SetPosition(c.sprite);
        auto frame = Frame();
        EXPECT_TRUE(NearColor(kGreen, PixelAt(*frame, c.x, c.yFromTop)))
            << "sprite at " << c.sprite.x << ", " << c.sprite.y;
        // The dot is 8 pixels wide and reaches 4 to each side, so 8 to the right is background.
        EXPECT_TRUE(NearColor(Color::Black(), PixelAt(*frame, c.x + 8, c.yFromTop)));
    }
}

TEST_F(GlTest, EachRunOfOneTextureIsOneDrawCall) {
    struct Case {
        const char* textures;  // one letter per sprite, in drawing order
        int drawCalls;
    };
    // Neighbours in drawing order can share a call when their texture is the same. ABAB takes
    // four, since joining the two As would change the order.
    const Case cases[] = {{"AAAA", 1}, {"AABB", 2}, {"ABAB", 4}, {"A", 1}};
    const std::shared_ptr<Engine::Texture> textures[] = {Solid(kRed), Solid(kGreen)};
    for (const Case& c : cases) {
        // Loading the scene anew drops the camera and sprites of the previous case; the request is
        // carried out by the Step that follows.
        runtime.RequestSceneLoad("Test");
        Step();
        MakeCamera();
        const std::string letters = c.textures;
        for (size_t i = 0; i < letters.size(); ++i) {
            // World x of -24 + 12 * i is pixel 8 + 12 * i, where the colours are checked below.
            auto& s = MakeSprite("S", {-24.0f + 12 * float(i), 0, 0}, textures[letters[i] - 'A']);
            // An explicit order ties the drawing sequence to the letters.
            s.m_sortingOrder = int(i);
        }
        auto frame = Frame();
        EXPECT_EQ(c.drawCalls, device->DrawCalls()) << c.textures;
        for (size_t i = 0; i < letters.size(); ++i)
            EXPECT_TRUE(
                NearColor(letters[i] == 'A' ? kRed : kGreen, PixelAt(*frame, 8 + 12 * int(i), 64)))
                << c.textures << " sprite " << i;
    }
}

TEST_F(GlTest, MaterialPassesItsPropertiesAndKeywordsToTheShader) {
    auto shader = ShaderWithFragment(R"(
uniform sampler2D _Mask;
uniform vec4 _Tint;
uniform float _Gain;
void main() {
    vec3 c = _Tint.rgb * _Gain * texture(_Mask, v_uv).r;
#ifdef INVERT_ON
    c = 1.0 - c;
#endif
    fragColor = vec4(c, 1.0);
})");
    // R8 stores the red channel alone, which is the one the shader reads; filled with white it
    // gives 1.
    auto mask = std::make_shared<Engine::Texture>("mask", 2, 2, Engine::TextureFormat::R8);
    mask->Fill(Color::White());
    auto material = std::make_shared<Engine::Material>(shader);
    material->SetTexture("_Mask", mask);
    material->SetColor("_Tint", {1, 0.5f, 0, 1});
    material->SetFloat("_Gain", 0.5f);

    MakeCamera();
    MakeSprite("Tinted", {}, Solid(Color::White(), kWidth, kHeight)).m_material = material;
    struct Case {
        bool invert;
        Color expected;
    };
    // Tint (1, 0.5, 0) times gain 0.5 times mask 1 is (0.5, 0.25, 0); inverted, that is (0.5,
    // 0.75, 1). The sprite keeps the same material for both rounds, so switching the keyword has
    // to show in the next frame by itself.
    for (const Case& c : {Case{false, {0.5f, 0.25f, 0, 1}}, Case{true, {0.5f, 0.75f, 1, 1}}}) {
        if (c.invert)
            material->EnableKeyword("INVERT_ON");
        else
            material->DisableKeyword("INVERT_ON");
        EXPECT_TRUE(NearColor(c.expected, PixelAt(*Frame(), 10, 10))) << "inverted " << c.invert;
    }
}

TEST_F(GlTest, BlendModesMixWithWhatIsDrawn) {
    struct Case {
        Engine::BlendMode mode;
        Color expected;
    };
    // Red at alpha 0.5 over blue. Alpha mixes half of each, Additive adds half the red to the full
    // blue, and Opaque ignores alpha and replaces the blue.
    const Case cases[] = {
        {Engine::BlendMode::Alpha, {0.5f, 0, 0.5f, 1}},
        {Engine::BlendMode::Additive, {0.5f, 0, 1, 1}},
        {Engine::BlendMode::Opaque, {1, 0, 0, 1}},
    };
    MakeCamera(kBlue);
    auto& sprite = MakeSprite("Half red", {}, Solid(Color::White(), kWidth, kHeight));
    sprite.m_color = {1, 0, 0, 0.5f};
    auto material = std::make_shared<Engine::Material>(
        Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl"));
    sprite.m_material = material;
    for (const Case& c : cases) {
        material->SetBlend(c.mode);
        Color actual = PixelAt(*Frame(), 10, 10);
        // Judges the colour alone: the alpha left in the picture is replaced by 1 before
        // comparing.
        EXPECT_TRUE(NearColor(c.expected, actual.WithAlpha(1))) << int(c.mode);
    }
}

TEST_F(GlTest, CameraTargetIsCopiedToTheScreenAndDrawnAsAPixelRect) {
    auto target = std::make_shared<Engine::RenderTexture>("target", 32, 32, true);
    target->SetFilter(Engine::FilterMode::Point);
    Engine::Camera& camera = MakeCamera();
    // The size is half the visible height, so 16 shows 32 units on the 32 rows of the target, one
    // unit per pixel.
    camera.m_orthographicSize = 16;
    camera.m_targetTexture = target;
    MakeSprite("Backdrop", {0, 0, 1}, RedOverBlue(32, 32));

    pipeline->RenderFrame();
    // A null destination is the screen, so the 32 by 32 picture is stretched over all of it. This
    // has to come before the two rectangles, which are drawn on top.
    pipeline->Blit(*target, nullptr, nullptr);
    // Under a y-down pixel matrix the picture's top edge sits at the rect's y.
    pipeline->PushMatrix();
    // Passing the height as bottom and 0 as top turns y downwards.
    pipeline->LoadMatrix(glm::ortho(0.0f, float(kWidth), float(kHeight), 0.0f, -1.0f, 1.0f));
    pipeline->DrawTexture({0, 0, 16, 16}, *Solid(kGreen, 1, 1));
    pipeline->DrawTexture({16, 0, 16, 16}, *target);
    pipeline->PopMatrix();
    auto frame = device->ReadPixels(nullptr);

    EXPECT_TRUE(NearColor(kGreen, PixelAt(*frame, 4, 4)));
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, 20, 2)));
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*frame, 20, 13)));
    // Column 48 is clear of both rectangles, so these two points show the stretched copy, above
    // and below its seam at row 64.
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, 48, 40)));
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*frame, 48, 100)));
    // The target's own pixels must be upright as well, so that a flip on drawing and another on
    // copying cannot cancel out unseen.
    auto own = device->ReadPixels(target.get());
    EXPECT_EQ(32, own->Width());
    EXPECT_TRUE(NearColor(kRed, PixelAt(*own, 16, 4)));
}

TEST_F(GlTest, ChangedPixelsAreUploadedAgainAndDeletedTexturesFreed) {
    MakeCamera();
    auto texture = Solid(kRed, kWidth, kHeight);
    auto& sprite = MakeSprite("S", {}, texture);
    EXPECT_TRUE(NearColor(kRed, PixelAt(*Frame(), 10, 10)));
    // The texture object stays the same and only its pixels change, so the device has to notice
    // the change and not just the object.
    texture->Fill(kGreen);
    EXPECT_TRUE(NearColor(kGreen, PixelAt(*Frame(), 10, 10)));

    const size_t held = device->TextureCount();
    runtime.DestroyImmediate(sprite.gameObject());
    // The sprite and this pointer both hold the texture, so both must go before the device can
    // free its copy, which the next frame does.
    texture.reset();
    Frame();
    EXPECT_EQ(held - 1, device->TextureCount());
}

TEST_F(GlTest, ShaderThatDoesNotBuildIsLoggedOnceAndLeavesTheRestDrawn) {
    auto broken = std::make_shared<Engine::Material>(
        ShaderWithFragment("void main() { fragColor = undefinedThing; }"));
    MakeCamera();
    MakeSprite("Broken", {-16, 0, 0}, Solid(kRed, 8, 8)).m_material = broken;
    MakeSprite("Fine", {16, 0, 0}, Solid(kGreen, 8, 8));
    Frame();
    // A second frame with the broken shader shows that the error is not logged again each time it
    // is drawn.
    auto frame = Frame();
    EXPECT_EQ(1, log->Count(Engine::LogLevel::Error, "does not compile"));
    // The broken sprite draws nothing, so its place at 32 - 16 shows the background.
    EXPECT_TRUE(NearColor(Color::Black(), PixelAt(*frame, 16, 64)));
    EXPECT_TRUE(NearColor(kGreen, PixelAt(*frame, 48, 64)));

    // A full-screen pass through it still shows its source.
    auto source = std::make_shared<Engine::RenderTexture>("source", 8, 8);
    device->SetTarget(source.get());
    device->Clear(true, false, kBlue);
    // Unlike the sprite, a blit falls back to a plain copy, so a broken effect does not blank the
    // whole screen.
    device->Blit(*source, nullptr, broken.get());
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*device->ReadPixels(nullptr), 32, 64)));
}

}  // namespace
