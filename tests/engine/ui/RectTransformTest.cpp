/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle, first as
 * plain arithmetic against a given parent rectangle and then through a live canvas.
 * PivotPositionIn answers in the parent's space, while RectIn answers relative to the element's
 * own pivot, so moving an element changes the first and not the second. The corner offsets are a
 * second view of the same fields and must agree with them.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTest.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheElementInsideItsParent) {
    // Parent 400 x 200 centred on its pivot, so its own rectangle is (-200, -100) .. (200, 100).
    const Rect parent{-200, -100, 400, 200};
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 expectedPivot;  // in the parent's space
        Rect expectedRect;      // in the element's own space
    };
    // The size is the anchored span of the parent plus the size delta, and the rectangle starts at
    // minus pivot times size. For "stretched with margins" that is 400 - 30 = 370 by 200 - 20 =
    // 180, starting at (-185, -90). For "bottom band" the anchors meet at the parent's bottom, y =
    // -100, so the pivot lies 10 above it at -90.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0},
         {-50, -25, 100, 50}},
        {"moved box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}, {30, -10},
         {-50, -25, 100, 50}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 40}, {200, 100},
         {-80, -40, 80, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-30, -20}, {5, 0},
         {-185, -90, 370, 180}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, -90},
         {-200, 0, 400, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = Engine::GameObject::Create(c.name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.m_anchorMin = c.anchorMin;
        rect.m_anchorMax = c.anchorMax;
        rect.m_pivot = c.pivot;
        rect.m_anchoredPosition = c.anchoredPosition;
        rect.m_sizeDelta = c.sizeDelta;
        const Vector2 pivot = rect.PivotPositionIn(parent);
        EXPECT_NEAR(pivot.x, c.expectedPivot.x, 1e-3f);
        EXPECT_NEAR(pivot.y, c.expectedPivot.y, 1e-3f);
        ExpectRect(rect.RectIn(parent), c.expectedRect);
    }
}

TEST_F(RectTransformTest, SettingOneCornerOffsetKeepsTheOtherCornerInPlace) {
    auto& object = Engine::GameObject::Create("Box");
    auto& rect = object.AddComponent<RectTransform>();
    rect.m_anchorMin = {0, 0};
    rect.m_anchorMax = {1, 1};
    rect.m_pivot = {0.25f, 0.75f};
    rect.m_sizeDelta = {-40, -20};
    rect.m_anchoredPosition = {3, 7};
    // Has to be read before SetOffsetMin, as it is the reference for the corner that must not
    // move. Here it is (3 - 40 * 0.75, 7 - 20 * 0.25) = (-27, 2).
    const Vector2 before = rect.OffsetMax();

    rect.SetOffsetMin({12, 0});
    EXPECT_NEAR(rect.OffsetMin().x, 12, 1e-4f);
    EXPECT_NEAR(rect.OffsetMin().y, 0, 1e-4f);
    EXPECT_NEAR(rect.OffsetMax().x, before.x, 1e-4f);
    EXPECT_NEAR(rect.OffsetMax().y, before.y, 1e-4f);

    rect.SetOffsetMax({-8, -24.25f});
    EXPECT_NEAR(rect.OffsetMin().x, 12, 1e-4f);
    EXPECT_NEAR(rect.OffsetMax().x, -8, 1e-4f);
    EXPECT_NEAR(rect.OffsetMax().y, -24.25f, 1e-4f);
    // The parent shrinks by exactly the offsets.
    ExpectRect(rect.RectIn({0, 0, 1000, 500}),
               {-0.25f * 980, -0.75f * 475.75f, 980, 475.75f});
}

TEST_F(RectTransformTest, ElementsWithoutARectangleAboveAreSizedByTheirSizeDeltaAlone) {
    auto& root = Engine::GameObject::Create("Loose");
    auto& rect = root.AddComponent<RectTransform>();
    rect.m_anchorMin = {0, 0};
    rect.m_anchorMax = {1, 1};
    rect.m_sizeDelta = {60, 20};
    // With no parent rectangle the stretched anchors add nothing, leaving 60 x 20 about a centred
    // pivot.
    EXPECT_EQ(rect.ParentRect(), nullptr);
    ExpectRect(rect.GetRect(), {-30, -10, 60, 20});
}

TEST_F(RectTransformTest, ScaleAndRotationOfTheTransformActAboutThePivot) {
    Engine::Canvas& canvas = MakeCanvas();
    RectTransform& box = MakeElement("Box", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {-100, -50}, {100, 50});
    box.transform().SetLocalScale({2, 2, 1});
    box.transform().SetLocalRotation(90);
    canvas.RefreshLayout();
    const Rect r = ScreenRect(box);  // rotated a quarter turn: corners swap axes
    const auto corners = box.WorldCorners();
    // From the pivot at (540, 960) the corner (-100, -50) doubles to (-200, -100), and a quarter
    // turn anticlockwise takes it to (100, -200).
    EXPECT_NEAR(corners[0].x, 540 + 100, 1e-2f);  // lower-left corner went to the right
    EXPECT_NEAR(corners[0].y, 960 - 200, 1e-2f);
    // The turn puts the lower-left corner to the right of the upper-right one, so only the
    // magnitude of the extent is compared.
    EXPECT_NEAR(std::abs(r.width), 200, 1e-2f);
    EXPECT_NEAR(std::abs(r.height), 400, 1e-2f);
}
