/*
 * Renders one fixed scene of sprites and particles and compares the result with a stored picture.
 * The scene mixes rotation, scale, tint, blending, sorting and particle colour, so a change in how
 * these are drawn shows up in the image or in the count of draw calls.
 */
#include "GlTest.h"
#include "GoldenImage.h"
#include "engine/core/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace {

using Engine::Color;

// Squares are four pixels wide, and the one at (0, 0) gets `b`: pixel (4, 0) sums to 1 and gets
// `a`, pixel (4, 4) sums to 2 and gets `b` again.
std::shared_ptr<Engine::Texture> Checker(int size, Color a, Color b) {
    auto texture = std::make_shared<Engine::Texture>("checker", size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, (x / 4 + y / 4) % 2 ? a : b);
    texture->SetFilter(Engine::FilterMode::Point);
    return texture;
}

// A turned, scaled and tinted sprite over a backdrop, three half-transparent squares in one
// batch, and a burst of particles fading from yellow to red at the fixture's fixed seed.
TEST_F(GlTest, SpritesAndParticlesMatchTheirGoldenImage) {
    MakeCamera({0.1f, 0.1f, 0.2f, 1});
    auto& checker = MakeSprite("Checker", {-12, 36, 0}, Checker(16, {1, 0, 0, 1}, Color::White()));
    checker.transform().SetLocalRotation(30);
    checker.transform().SetLocalScale({1.5f, 1.5f, 1});

    auto square = Solid(Color::White(), 20, 20);
    const Color tints[] = {{0, 1, 0, 0.5f}, {0, 0.6f, 1, 0.5f}, {1, 0.8f, 0, 0.5f}};
    // The centres are (-12, -6), (0, 0) and (12, 6), so each 20-unit square overlaps the next by 8
    // x 14 units. The sorting order fixes which one blends on top, and the shared texture lets the
    // three go out in one draw call.
    for (int i = 0; i < 3; ++i) {
        auto& s = MakeSprite("Square", {-12.0f + 12 * i, -6.0f + 6 * i, 0}, square);
        s.m_color = tints[i];
        s.m_sortingOrder = i;
    }

    Engine::GameObject& emitter = Engine::GameObject::Create("Burst");
    emitter.transform().SetPosition({8, -36, 0});
    auto& particles = emitter.AddComponent<Engine::ParticleSystem>();
    // With no automatic start and a rate of zero, the only particles are the 24 emitted below.
    particles.m_playOnAwake = false;
    particles.m_looping = false;
    particles.m_rateOverTime = 0;
    particles.m_startLifetimeMin = particles.m_startLifetimeMax = 1;
    particles.m_startSpeedMin = 10;
    particles.m_startSpeedMax = 30;
    particles.m_startSizeMin = 2;
    particles.m_startSizeMax = 4;
    particles.m_colorOverLifetimeEnabled = true;
    particles.m_colorOverLifetime =
        Engine::Gradient({{{1, 1, 0, 1}, 0}, {{1, 0, 0, 1}, 1}}, {{1, 0}, {0.2f, 1}});
    particles.m_sprite = Engine::Sprite::FromTexture(Solid(Color::White(), 1, 1), 1);
    particles.m_sortingOrder = 10;
    particles.Emit(24);
    // Half of the one-second lifetime puts each particle midway through the gradient, between
    // yellow and red and between alpha 1 and 0.2.
    particles.Simulate(0.5f);

    // Only the pipeline runs here, not a whole engine frame as in `Frame`, so the particles stay
    // at the half second simulated above.
    pipeline->RenderFrame();
    EXPECT_EQ(3, device->DrawCalls()) << "checker, the squares, the particles";
    EXPECT_TRUE(
        MatchesGolden(*device->ReadPixels(nullptr), GOLDEN_DIR "/sprites-and-particles.png"));
}

}  // namespace
