#include "game/effects/DistortionImageEffect.h"

#include <cmath>

#include "GlTest.h"
#include "GoldenImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace {

using Engine::Color;

constexpr int kDistortionLayer = 8;
constexpr Color kWhite = Color::White();
constexpr Color kBlack = Color::Black();
// Red 0.75 is half of the largest offset to the right; green 0.5 is no vertical offset.
constexpr Color kPushRight{0.75f, 0.5f, 0, 1};

// A camera that sees a backdrop black on the left half and white on the right, with the
// distortion effect on it.
class DistortionRenderTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Engine::Camera& camera = MakeCamera();
        camera.m_cullingMask = Engine::LayerMask::Of({0});
        auto backdrop = std::make_shared<Engine::Texture>("halves", kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                backdrop->SetPixel(x, y, x < kWidth / 2 ? kBlack : kWhite);
        backdrop->SetFilter(Engine::FilterMode::Point);
        MakeSprite("Backdrop", {0, 0, 1}, backdrop);

        effect = &camera.gameObject().AddComponent<Tarvo::DistortionImageEffect>();
        effect->distortionLayers = Engine::LayerMask::Of({kDistortionLayer});
        effect->factor = Tarvo::DistortionImageEffect::Factor::Half;
        // An offset of 0.5 × 2 × 0.25 = an eighth of the width: 8 pixels.
        effect->distortionScale = 0.25f;
        effect->compositeShader =
            Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/DistortionComposite.glsl");
    }

    Engine::SpriteRenderer& AddDistortion(Engine::Vector3 position, int width, int height) {
        auto& sprite = MakeSprite("Shock wave", position, Solid(kPushRight, width, height));
        sprite.gameObject().SetLayer(kDistortionLayer);
        return sprite;
    }

    Tarvo::DistortionImageEffect* effect = nullptr;
};

TEST_F(DistortionRenderTest, UncoveredBufferHoldsNoDisplacementAndTheImageIsUnchanged) {
    AddDistortion({0, kHeight / 4.0f, 0}, kWidth, kHeight / 4);  // a band above the middle
    auto frame = Frame();
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*frame, 28, 64)));
    EXPECT_TRUE(NearColor(kWhite, PixelAt(*frame, 36, 64)));
    auto buffer = device->ReadPixels(effect->effectCamera->m_targetTexture.get());
    EXPECT_EQ(kWidth / 2, buffer->Width());
    EXPECT_TRUE(NearColor({0.5f, 0.5f, 1.0f, 0.0f}, PixelAt(*buffer, 5, 5)));
    EXPECT_TRUE(NearColor({0.5f, 0.5f, 1.0f, 0.0f}, PixelAt(*buffer, 5, 60)));
}

TEST_F(DistortionRenderTest, DistortionObjectsShiftThePictureWhereTheyCoverIt) {
    // Covers the top half of the screen only; the main camera does not draw it.
    AddDistortion({0, kHeight / 4.0f, 0}, kWidth, kHeight / 2);
    auto frame = Frame();
    // 4 pixels left of the edge now samples 4 pixels right of it.
    EXPECT_TRUE(NearColor(kWhite, PixelAt(*frame, 28, 20)));
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*frame, 20, 20)));
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*frame, 28, 100))) << "the uncovered half is unchanged";

    effect->distortionScale = 0;
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*Frame(), 28, 20))) << "no strength, no shift";
}

TEST_F(DistortionRenderTest, WithoutShaderTheScreenShowsTheCameraImage) {
    effect->compositeShader.reset();
    AddDistortion({0, 0, 0}, kWidth, kHeight);
    auto frame = Frame();
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*frame, 28, 64)));
    EXPECT_TRUE(NearColor(kWhite, PixelAt(*frame, 36, 64)));
}

TEST_F(DistortionRenderTest, DebugDrawShowsTheBufferUprightInTheTopLeftCorner) {
    effect->debugOptions.debugDrawBuffers = true;
    AddDistortion({0, kHeight / 4.0f, 0}, kWidth, kHeight / 2);
    // The 128 × 128 square covers this narrow screen's width and its full height.
    auto frame = Frame();
    EXPECT_TRUE(NearColor(kPushRight, PixelAt(*frame, 10, 10)));
    EXPECT_TRUE(NearColor(kPushRight, PixelAt(*frame, 50, 60)));
    // The buffer's empty lower half is transparent: the picture shows through there.
    EXPECT_TRUE(NearColor(kBlack, PixelAt(*frame, 10, 100)));
}

// A shock-wave ring pushing the picture outwards over a checker backdrop.
class ShockWaveTest : public DistortionRenderTest {
protected:
    void SetUp() override {
        DistortionRenderTest::SetUp();
        if (IsSkipped()) return;
        auto checker = std::make_shared<Engine::Texture>("checker", kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                checker->SetPixel(x, y, (x / 8 + y / 8) % 2 ? kWhite : Color{0.2f, 0.3f, 0.8f, 1});
        checker->SetFilter(Engine::FilterMode::Point);
        MakeSprite("Checker", {0, 0, 0.5f}, checker);
        effect->distortionScale = 0.1f;
    }

    Engine::SpriteRenderer& AddRing(Engine::Vector3 position, int size);
};

Engine::SpriteRenderer& ShockWaveTest::AddRing(Engine::Vector3 position, int kSize) {
    auto ring = std::make_shared<Engine::Texture>("ring", kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Texture rows run from the top: flip y so "up" pushes up.
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = 1 - (y + 0.5f) / kSize * 2;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float strength = std::max(0.0f, 1 - std::abs(r - 0.7f) / 0.25f);
            ring->SetPixel(
                x, y,
                {0.5f + 0.5f * strength * dx / std::max(r, 1e-3f),
                 0.5f + 0.5f * strength * dy / std::max(r, 1e-3f), 0, strength > 0 ? 1.0f : 0.0f});
        }
    auto& sprite = MakeSprite("Shock wave", position, ring);
    sprite.gameObject().SetLayer(kDistortionLayer);
    return sprite;
}

TEST_F(ShockWaveTest, MatchesItsGoldenImage) {
    AddRing({0, 16, 0}, 48);
    EXPECT_TRUE(MatchesGolden(*Frame(), GOLDEN_DIR "/shock-wave.png"));
}

// A wave over a small part of the screen is composited where it lies; the picture is the one
// the whole pass gives.
TEST_F(ShockWaveTest, APassInPlaceGivesThePictureOfAWholePass) {
    AddRing({-6, 30, 0}, 24);
    const auto inPlace = Frame();

    // The same frame the whole way: the camera's image from a texture through the pass.
    Engine::Camera& camera = *effect->mCamera;
    auto image = std::make_shared<Engine::RenderTexture>("image", kWidth, kHeight);
    auto whole = std::make_shared<Engine::RenderTexture>("whole", kWidth, kHeight);
    camera.m_targetTexture = image;
    effect->SetEnabled(false);
    Step();
    effect->SetEnabled(true);
    camera.m_targetTexture.reset();
    effect->OnRenderImage(*image, whole.get());
    const auto expected = device->ReadPixels(whole.get());

    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differing += !NearColor(PixelAt(*expected, x, y), PixelAt(*inPlace, x, y));
    EXPECT_EQ(0, differing);
}

}  // namespace
