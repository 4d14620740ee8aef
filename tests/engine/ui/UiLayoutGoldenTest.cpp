#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlTest.h"
#include "GoldenImage.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

struct Phone {
    int width;
    int height;
};

// A game screen's worth of UI laid out for 720 × 1280 and drawn through the OpenGL ES device
// on a phone of another shape: corner buttons keep their corners, a bar stretches across the
// bottom, the middle column keeps its place in the height, and both texts stay crisp.
class UiLayoutGoldenTest : public GlTest, public ::testing::WithParamInterface<Phone> {
protected:
    glm::ivec2 WindowSize() const override { return {GetParam().width, GetParam().height}; }

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
        canvas = &GameObject::Create("Canvas");
        auto& scaler = canvas->AddComponent<Engine::CanvasScaler>();
        scaler.m_uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.m_referenceResolution = {720, 1280};
        scaler.m_matchWidthOrHeight = 0.5f;
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        Engine::Resources::SetRoot({});
        GlTest::TearDown();
    }

    /// An element of `size` canvas units whose pivot sits `position` away from its anchor.
    GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 pivot,
                        Vector2 size, Vector2 position = {0, 0}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& rect = RectTransform::Of(o);
        rect.m_anchorMin = rect.m_anchorMax = anchor;
        rect.m_pivot = pivot;
        rect.m_sizeDelta = size;
        rect.m_anchoredPosition = position;
        return o;
    }
    /// An element between two anchors, its corners `offsetMin` and `offsetMax` away from them.
    GameObject& Anchored(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetParent(&parent.transform(), false);
        auto& rect = RectTransform::Of(o);
        rect.m_anchorMin = anchorMin;
        rect.m_anchorMax = anchorMax;
        rect.m_sizeDelta = {0, 0};
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
        return o;
    }
    GameObject& Stretched(const char* name, GameObject& parent) {
        return Anchored(name, parent, {0, 0}, {1, 1});
    }
    static Image& Picture(GameObject& o, Color color,
                          std::shared_ptr<Engine::Texture> texture = nullptr) {
        auto& image = o.AddComponent<Image>();
        image.m_color = color;
        if (texture) image.m_sprite = Engine::Sprite::FromTexture(std::move(texture), 1);
        return image;
    }

    // White with its top-left quarter dark: shows that a picture is upright and unmirrored.
    static std::shared_ptr<Engine::Texture> CornerMarked() {
        auto texture = std::make_shared<Engine::Texture>("corner marked", 8, 8);
        texture->Fill(Color::White());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {0.15f, 0.15f, 0.3f, 1});
        texture->SetFilter(Engine::FilterMode::Point);
        return texture;
    }
    // Red at the left edge to yellow at the right: a fill that squeezed the picture instead of
    // cutting it would end in yellow.
    static std::shared_ptr<Engine::Texture> RedToYellow() {
        auto texture = std::make_shared<Engine::Texture>("red to yellow", 10, 1);
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, 0, {1, float(x) / 9, 0, 1});
        texture->SetFilter(Engine::FilterMode::Point);
        return texture;
    }

    GameObject* canvas = nullptr;
};

TEST_P(UiLayoutGoldenTest, MatchesItsGoldenImage) {
    GameObject& root = *canvas;
    Picture(Stretched("Backdrop", root), {0.08f, 0.1f, 0.18f, 1});
    Picture(Element("Pause", root, {0, 1}, {0, 1}, {96, 96}, {24, -24}), Color::White(),
            CornerMarked());
    Picture(Element("Sound", root, {1, 1}, {1, 1}, {96, 96}, {-24, -24}), {1, 0.6f, 0.2f, 1},
            CornerMarked());
    Picture(Anchored("Bottom bar", root, {0, 0}, {1, 0}, {24, 24}, {-24, 120}),
            {0.2f, 0.3f, 0.5f, 1});

    auto& title = Element("Title", root, {0.5f, 0.75f}, {0.5f, 0.5f}, {640, 160})
                      .AddComponent<Engine::SdfText>();
    title.m_text = "TARVO";
    title.m_fontSize = 120;
    title.m_alignment = Engine::Alignment::MiddleCenter;
    Engine::Material& glow = title.FontMaterial();
    glow.EnableKeyword(Engine::SdfFontAsset::kGlowKeyword);
    glow.SetColor(Engine::SdfFontAsset::kGlowColor, {0, 0.9f, 1, 0.8f});
    glow.SetFloat(Engine::SdfFontAsset::kGlowOuter, 0.8f);

    auto& caption = Element("Caption", root, {0.5f, 0.6f}, {0.5f, 0.5f}, {640, 60})
                        .AddComponent<Engine::Text>();
    caption.m_text = "Level 12 - Best 340";
    caption.m_fontSize = 40;
    caption.m_alignment = Engine::Alignment::MiddleCenter;
    caption.m_color = {0.85f, 0.85f, 0.9f, 1};

    GameObject& progress = Element("Progress", root, {0.5f, 0.45f}, {0.5f, 0.5f}, {560, 48});
    Picture(progress, {0.25f, 0.25f, 0.3f, 1});
    Image& fill = Picture(Stretched("Progress fill", progress), Color::White(), RedToYellow());
    fill.m_type = Image::Type::Filled;
    fill.m_fillMethod = Image::FillMethod::Horizontal;
    fill.m_fillAmount = 0.6f;

    GameObject& sliderObject = Element("Volume", root, {0.5f, 0.35f}, {0.5f, 0.5f}, {560, 32});
    Picture(Stretched("Volume background", sliderObject), {0.35f, 0.35f, 0.4f, 1});
    GameObject& sliderFill = Stretched("Volume fill", sliderObject);
    Picture(sliderFill, {0.3f, 0.9f, 0.4f, 1});
    auto& slider = sliderObject.AddComponent<Engine::Slider>();
    slider.m_fillRect = &RectTransform::Of(sliderFill);
    slider.SetValue(0.25f);

    const Phone phone = GetParam();
    const std::string name =
        "ui-layout-" + std::to_string(phone.width) + "x" + std::to_string(phone.height);
    // A fiftieth of a bar's length is a few hundred pixels of a whole screen.
    EXPECT_TRUE(MatchesGolden(*Frame(), std::string(GOLDEN_DIR "/") + name + ".png", 0.0002));
}

// A right-to-left line (Arabic joined, with a number) and a CJK line (from a fallback face,
// broken between characters) in both kinds of text.
TEST_P(UiLayoutGoldenTest, ShapedLinesMatchTheirGoldenImage) {
    GameObject& root = *canvas;
    Picture(Stretched("Backdrop", root), {0.08f, 0.1f, 0.18f, 1});
    auto& arabic = Element("Arabic", root, {0.5f, 0.7f}, {0.5f, 0.5f}, {640, 120})
                       .AddComponent<Engine::SdfText>();
    arabic.m_text = "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12";  // "level 12"
    arabic.m_fontSize = 90;
    arabic.m_alignment = Engine::Alignment::MiddleCenter;
    auto& hebrew = Element("Hebrew", root, {0.5f, 0.55f}, {0.5f, 0.5f}, {640, 60})
                       .AddComponent<Engine::Text>();
    hebrew.m_text = "\u05E9\u05DC\u05D1 3 \u05DE\u05EA\u05D5\u05DA 10";  // "stage 3 of 10"
    hebrew.m_fontSize = 44;
    hebrew.m_alignment = Engine::Alignment::MiddleCenter;
    auto& japanese = Element("Japanese", root, {0.5f, 0.35f}, {0.5f, 0.5f}, {420, 200})
                         .AddComponent<Engine::Text>();
    // "Touch and drag to turn the ring", wrapped in a narrow box.
    japanese.m_text = "\u30BF\u30C3\u30C1\u3057\u3066\u30C9\u30E9\u30C3\u30B0\u3067"
                      "\u30EA\u30F3\u30B0\u3092\u56DE\u305D\u3046\u3002";
    japanese.m_fontSize = 48;
    japanese.m_alignment = Engine::Alignment::MiddleCenter;
    auto& chinese = Element("Chinese", root, {0.5f, 0.15f}, {0.5f, 0.5f}, {640, 120})
                        .AddComponent<Engine::SdfText>();
    chinese.m_text = "\u7B2C 12 \u5173";  // "level 12"
    chinese.m_fontSize = 90;
    chinese.m_alignment = Engine::Alignment::MiddleCenter;

    const Phone phone = GetParam();
    const std::string name =
        "ui-shaped-" + std::to_string(phone.width) + "x" + std::to_string(phone.height);
    EXPECT_TRUE(MatchesGolden(*Frame(), std::string(GOLDEN_DIR "/") + name + ".png", 0.0002));
}

INSTANTIATE_TEST_SUITE_P(Phones, UiLayoutGoldenTest,
                         ::testing::Values(Phone{720, 1280}, Phone{1080, 2340}),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
