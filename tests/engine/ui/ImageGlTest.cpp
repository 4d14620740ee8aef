#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "GlTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Color;
using Engine::Image;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A full-screen image whose picture is red on its top half and blue on its bottom half.
class ImageGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        auto& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = Engine::GameObject::Create("Picture");
        object.transform().SetParent(&canvas.transform(), false);
        auto& rect = Engine::RectTransform::Of(object);
        rect.m_anchorMin = {0, 0};
        rect.m_anchorMax = {1, 1};
        rect.m_sizeDelta = {0, 0};
        auto texture = std::make_shared<Engine::Texture>("red over blue", 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, y < 4 ? kRed : kBlue);
        texture->SetFilter(Engine::FilterMode::Point);
        image = &object.AddComponent<Image>();
        image->m_sprite = Engine::Sprite::FromTexture(texture, 1);
    }

    Image* image = nullptr;
};

TEST_F(ImageGlTest, PicturesAndTheirFilledPartsAppearUpright) {
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
        Color top, bottom;  // at a quarter of the height from each edge
    };
    const Color none = Color::Black();
    const Case cases[] = {
        {Image::Type::Simple, Image::FillMethod::Vertical, 0, 1, kRed, kBlue},
        {Image::Type::Filled, Image::FillMethod::Vertical, 0, 0.5f, none, kBlue},
        {Image::Type::Filled, Image::FillMethod::Vertical, 1, 0.5f, kRed, none},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, 0.9f, kRed, kBlue},
    };
    for (const Case& c : cases) {
        image->m_type = c.type;
        image->m_fillMethod = c.method;
        image->m_fillOrigin = c.origin;
        image->m_fillAmount = c.amount;
        auto frame = Frame();
        EXPECT_TRUE(NearColor(c.top, PixelAt(*frame, kWidth / 4, kHeight / 4)))
            << "fill " << int(c.method) << " from " << c.origin << " by " << c.amount;
        EXPECT_TRUE(NearColor(c.bottom, PixelAt(*frame, kWidth / 4, kHeight * 3 / 4)))
            << "fill " << int(c.method) << " from " << c.origin << " by " << c.amount;
    }
}

}  // namespace

namespace {

// The sprite shader's "_Effect": 1 draws the locked look, a dark grey of the picture's own
// shading whatever the tint's colour, so a black-tinted locked skin still shows its shape.
TEST_F(ImageGlTest, EffectOneDrawsTheLockedLookAndZeroThePicture) {
    auto shader = Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl");
    auto material = std::make_shared<Engine::Material>(shader);
    image->m_material = material;
    const Color redLocked{0.2097f, 0.2097f, 0.2097f, 1};  // 0.12 + 0.3 × luma
    const Color blueLocked{0.1542f, 0.1542f, 0.1542f, 1};
    const Color darkGrey{0.5f, 0.5f, 0.5f, 1};
    const struct {
        float effect;
        Color tint, top, bottom;
    } cases[] = {
        {0, Color::White(), kRed, kBlue},
        {0, Color::Black(), Color::Black(), Color::Black()},
        {1, Color::Black(), redLocked, blueLocked},
        {1, Color::White(), redLocked, blueLocked},
        {0.5f, darkGrey, Color{0.35f, 0.105f, 0.105f, 1}, Color{0.077f, 0.077f, 0.327f, 1}},
    };
    for (const auto& c : cases) {
        material->SetFloat("_Effect", c.effect);
        image->m_color = c.tint;
        auto frame = Frame();
        EXPECT_TRUE(NearColor(c.top, PixelAt(*frame, kWidth / 4, kHeight / 4))) << c.effect;
        EXPECT_TRUE(NearColor(c.bottom, PixelAt(*frame, kWidth / 4, kHeight * 3 / 4))) << c.effect;
    }
}

// Two materials of one shader share its program, which keeps its uniforms: the one drawn
// later without "_Effect" must not inherit the locked look of the one before.
TEST_F(ImageGlTest, AMaterialWithoutEffectDrawsThePictureAfterALockedOne) {
    auto shader = Engine::Shader::Load(TARVO_ASSETS_DIR "/shaders/Sprite.glsl");
    auto locked = std::make_shared<Engine::Material>(shader);
    locked->SetFloat("_Effect", 1);
    image->m_material = locked;
    auto& rect = *image->GetRectTransform();
    rect.m_anchorMax = {0.5f, 1};
    auto& right = Engine::Instantiate(image->gameObject(), image->transform().Parent());
    auto& plainRect = *right.GetComponent<Engine::RectTransform>();
    plainRect.m_anchorMin = {0.5f, 0};
    plainRect.m_anchorMax = {1, 1};
    right.GetComponent<Image>()->m_material = std::make_shared<Engine::Material>(shader);
    for (int frame = 0; frame < 2; ++frame) {  // and in the next frame, after the plain one
        auto picture = Frame();
        EXPECT_FALSE(NearColor(kRed, PixelAt(*picture, kWidth / 4, kHeight / 4)));
        EXPECT_TRUE(NearColor(kRed, PixelAt(*picture, kWidth * 3 / 4, kHeight / 4)));
        EXPECT_TRUE(NearColor(kBlue, PixelAt(*picture, kWidth * 3 / 4, kHeight * 3 / 4)));
    }
}

}  // namespace

namespace {

// A picture twice as wide as the mask above it shows only inside the mask: what the mask cuts
// off is not drawn, and what it keeps is where it was.
TEST_F(ImageGlTest, AMaskClipsThePictureToItsRectangle) {
    auto& canvas = *image->GetCanvas();
    auto& mask = Engine::GameObject::Create("Mask");
    mask.transform().SetParent(&canvas.transform(), false);
    auto& maskRect = Engine::RectTransform::Of(mask);
    maskRect.m_anchorMin = {0, 0};
    maskRect.m_anchorMax = {0.5f, 1};
    maskRect.m_sizeDelta = {0, 0};
    mask.AddComponent<Engine::RectMask>();
    image->transform().SetParent(&mask.transform(), false);
    image->GetRectTransform()->m_anchorMax = {2, 1};
    auto frame = Frame();
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, kWidth / 4, kHeight / 4)));
    EXPECT_TRUE(NearColor(kBlue, PixelAt(*frame, kWidth / 4, kHeight * 3 / 4)));
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, kWidth / 2 - 1, kHeight / 4)));
    EXPECT_TRUE(NearColor(Color::Black(), PixelAt(*frame, kWidth / 2, kHeight / 4)));
    EXPECT_TRUE(NearColor(Color::Black(), PixelAt(*frame, kWidth * 3 / 4, kHeight * 3 / 4)));
    mask.GetComponent<Engine::RectMask>()->SetEnabled(false);
    frame = Frame();
    EXPECT_TRUE(NearColor(kRed, PixelAt(*frame, kWidth * 3 / 4, kHeight / 4)));
}

}  // namespace
