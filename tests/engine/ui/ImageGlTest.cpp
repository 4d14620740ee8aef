#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "GlTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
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
