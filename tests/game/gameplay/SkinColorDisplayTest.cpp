/*
 * Paints a set of renderers, images, particles and a text through one component and compares each
 * with the level's colours. The scene comes from GameSceneTest, whose level data supplies the
 * expected values. Activating the root causes the first painting; SetType repaints later with
 * another type.
 */
#include "game/gameplay/SkinColorDisplay.h"

#include "GameSceneTest.h"
#include "engine/render/Material.h"
#include "engine/ui/SdfFontAsset.h"

namespace {

using Engine::GameObject;
using Tarvo::GameController;
using Tarvo::SkinColorDisplay;

using SkinColorDisplayTest = GameSceneTest;

TEST_F(SkinColorDisplayTest, PaintsEverythingItListsInTheColourOfItsType) {
    GameObject& root = GameObject::Create("Effect");
    // Inactive until the lists and the type are filled, since the painting on activation reads
    // them.
    root.SetActive(false);
    auto& display = root.AddComponent<SkinColorDisplay>();
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    auto& sprite = root.AddComponent<Engine::SpriteRenderer>();
    // This image and the one on \"Icon\" are set up alike except for the object's name, yet this
    // one is expected at alpha 0.25.
    GameObject& cell = GameObject::Create("CellSkin(Clone)");
    auto& cellImage = cell.AddComponent<Engine::Image>();
    GameObject& plain = GameObject::Create("Icon");
    auto& plainImage = plain.AddComponent<Engine::Image>();
    auto& text = GameObject::Create("Title").AddComponent<Engine::SdfText>();
    display.m_particles = {Engine::Ref(&particles)};
    display.m_sprites = {Engine::Ref(&sprite)};
    display.m_images = {Engine::Ref(&cellImage), Engine::Ref(&plainImage)};
    display.m_text = Engine::Ref(&text);
    display.m_type = 1;
    root.SetActive(true);  // paints once when created

    const Engine::Color c = data->m_level[0].m_color2;
    EXPECT_EQ(sprite.m_color, c);
    EXPECT_EQ(plainImage.m_color, c);
    EXPECT_EQ(cellImage.m_color, (Engine::Color{c.r, c.g, c.b, 0.25f}));
    EXPECT_TRUE(particles.m_colorOverLifetimeEnabled);
    // Over a particle's life the gradient runs from white through the type's colour at the middle
    // to zero alpha at the end.
    EXPECT_EQ(particles.m_colorOverLifetime.Evaluate(0), Engine::Color::White());
    EXPECT_EQ(particles.m_colorOverLifetime.Evaluate(0.5f), c);
    EXPECT_FLOAT_EQ(particles.m_colorOverLifetime.Evaluate(1).a, 0);
    ASSERT_NE(text.FontSharedMaterial(), nullptr);
    EXPECT_TRUE(text.FontSharedMaterial()->IsKeywordEnabled(Engine::SdfFontAsset::kGlowKeyword));
    EXPECT_EQ(text.FontSharedMaterial()->GetColor(Engine::SdfFontAsset::kGlowColor), c);

    // Type 7 must stay last: the check after the loop reads the colour it leaves, the
    // indestructible one.
    for (int type : {0, 7}) {
        display.SetType(type);
        EXPECT_EQ(sprite.m_color, GameController::SkinColor(type)) << type;
    }
    EXPECT_EQ(sprite.m_color, data->m_level[0].m_colorIndestructible);
}

TEST_F(SkinColorDisplayTest, WithNothingListedItDoesNothing) {
    auto& display = GameObject::Create("Empty").AddComponent<SkinColorDisplay>();
    display.SetType(2);
    EXPECT_EQ(log->Count("Exception"), 0);
}

}  // namespace
