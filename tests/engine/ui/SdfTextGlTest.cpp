#include "engine/ui/SdfText.h"

#include <gtest/gtest.h>

#include "GlTest.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfFontAsset.h"

using Engine::Color;
using Engine::SdfFontAsset;

namespace {

constexpr Color kFace{1, 0, 0, 1};
constexpr Color kBackground = Color::Black();

}  // namespace

/// A full block in the middle of a small screen, drawn through the OpenGL ES device: its
/// straight edges make the face, outline and glow bands easy to find along the middle row.
class SdfTextGlTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
        MakeCamera(kBackground);
        auto& canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        auto& object = Engine::GameObject::Create("Block");
        object.transform().SetParent(&canvasObject.transform(), false);
        auto& rect = Engine::RectTransform::Of(object);
        rect.m_anchorMin = {0, 0};
        rect.m_anchorMax = {1, 1};
        rect.m_sizeDelta = {0, 0};
        text = &object.AddComponent<Engine::SdfText>();
        text->m_text = "\u2588";
        text->m_fontSize = 40;
        text->m_alignment = Engine::Alignment::MiddleCenter;
        text->m_color = kFace;
    }
    void TearDown() override {
        Engine::Resources::SetRoot({});
        GlTest::TearDown();
    }

    /// The middle row of a frame, and the first column right of the centre that is no longer
    /// face colour.
    struct Row {
        std::shared_ptr<Engine::Texture> frame;
        int edge = -1;
        Color At(int x) const { return PixelAt(*frame, x, kHeight / 2); }
    };
    Row RenderRow() {
        Row row{Frame()};
        for (int x = kWidth / 2; x < kWidth && row.edge < 0; ++x)
            if (row.At(x).r < 0.5f) row.edge = x;
        return row;
    }

    Engine::SdfText* text = nullptr;
};

TEST_F(SdfTextGlTest, TheFaceIsSolidWithASharpEdgeAndNothingAroundIt) {
    const Row row = RenderRow();
    ASSERT_GT(row.edge, kWidth / 2 + 4) << "no block drawn";
    ASSERT_LT(row.edge, kWidth - 12) << "block wider than expected";
    EXPECT_TRUE(NearColor(kFace, row.At(kWidth / 2)));
    EXPECT_TRUE(NearColor(kFace, row.At(row.edge - 2)));
    EXPECT_TRUE(NearColor(kBackground, row.At(row.edge + 2)));
    EXPECT_TRUE(NearColor(kBackground, row.At(kWidth - 1)));
}

TEST_F(SdfTextGlTest, GlowOnTheSharedMaterialShinesOutsideTheLetters) {
    const int plainEdge = RenderRow().edge;
    Engine::Material& material = *text->FontSharedMaterial();
    material.EnableKeyword(SdfFontAsset::kGlowKeyword);
    material.SetColor(SdfFontAsset::kGlowColor, {0, 1, 0, 1});
    material.SetFloat(SdfFontAsset::kGlowOuter, 1);

    const Row row = RenderRow();
    EXPECT_EQ(row.edge, plainEdge);  // the face keeps its size
    EXPECT_TRUE(NearColor(kFace, row.At(kWidth / 2)));
    // Green just outside the edge, fading with distance, gone beyond the spread.
    const Color near = row.At(row.edge + 1), far = row.At(row.edge + 4);
    EXPECT_GT(near.g, 0.4f);
    EXPECT_LT(near.r, 0.3f);
    EXPECT_GT(near.g, far.g);
    EXPECT_GT(far.g, 0.02f);
    EXPECT_TRUE(NearColor(kBackground, row.At(row.edge + 12)));

    material.DisableKeyword(SdfFontAsset::kGlowKeyword);
    EXPECT_TRUE(NearColor(kBackground, RenderRow().At(plainEdge + 2)));
}

TEST_F(SdfTextGlTest, AnOutlineWrapsTheFaceInItsColour) {
    const int plainEdge = RenderRow().edge;
    text->SetOutline(0.5f, {0, 0, 1, 1});  // half the spread: about 3 pixels at this size

    const Row row = RenderRow();
    EXPECT_TRUE(NearColor(kFace, row.At(kWidth / 2)));
    EXPECT_TRUE(NearColor({0, 0, 1, 1}, row.At(plainEdge + 1)));
    EXPECT_TRUE(NearColor(kBackground, row.At(plainEdge + 6)));
}
