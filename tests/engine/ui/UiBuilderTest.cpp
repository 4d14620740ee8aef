/*
 * Checks what UiBuilder assembles through its visible results: the overlay canvas's scale, the
 * screen rectangle of a caption, and the object a touch lands on. Elements are built on the
 * fixture's overlay, the layout is refreshed, and ScreenRect or a raycast through the current
 * EventSystem gives the outcome.
 */
#include "engine/ui/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTest.h"
#include "engine/core/Destroy.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::UiBuilder;

class UiBuilderTest : public UiTest {
protected:
    // HitAtCentre raycasts through EventSystem::Current(), so one must exist before a test body
    // runs.
    UiBuilderTest() { GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>(); }

    // What a touch at the element's centre lands on.
    static GameObject* HitAtCentre(const RectTransform& rect) {
        // Positions must be current before the centre is computed; only the canvas that holds this
        // element is refreshed.
        Engine::Canvas::RootOf(rect.gameObject())->RefreshLayout();
        const Engine::Rect r = ScreenRect(rect);
        Engine::Graphic* hit =
            Engine::EventSystem::Current()->RaycastTopmost({r.x + r.width / 2, r.y + r.height / 2});
        return hit ? &hit->gameObject() : nullptr;
    }

    // As a member initialiser this runs before the constructor's body, so the overlay exists
    // before the EventSystem.
    GameObject& overlay = UiBuilder::OverlayCanvas("Overlay", 100);
};

// Wider screens follow the height alone, WideScreenMatch's part; taller ones keep the blend.
TEST_F(UiBuilderTest, OnATallerPhoneTheOverlayCanvasWeighsWidthAndHeightHalfEach) {
    Engine::Screen::SetSize(1080, 2340);
    Step();
    // The scales are 1.5 and about 1.828; equal weights give their geometric mean, about 1.656,
    // not the arithmetic 1.664.
    const float byWidth = 1080.0f / 720, byHeight = 2340.0f / 1280;
    EXPECT_NEAR(overlay.GetComponent<Engine::Canvas>()->ScaleFactor(),
                std::sqrt(byWidth * byHeight), 1e-3f);
}

TEST_F(UiBuilderTest, ACaptionCoversItsElementAndLeavesTheTouchToIt) {
    RectTransform& button =
        UiBuilder::Element("Button", overlay, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {72, 48});
    UiBuilder::Clickable(button, Engine::Color::White(), [] {});
    Engine::Text& caption = UiBuilder::Caption(button, 30, Engine::Color::White(), "X");
    overlay.GetComponent<Engine::Canvas>()->RefreshLayout();
    const Engine::Rect element = ScreenRect(button);
    const Engine::Rect text = ScreenRect(*caption.gameObject().GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(text.x, element.x);
    EXPECT_FLOAT_EQ(text.y, element.y);
    EXPECT_FLOAT_EQ(text.width, element.width);
    EXPECT_FLOAT_EQ(text.height, element.height);
    // The caption covers the same rectangle, so a hit on the button shows that the caption does
    // not take the touch.
    EXPECT_EQ(HitAtCentre(button), &button.gameObject());
}

// A fill that does not catch the pointer lets a touch reach the game behind it.
TEST_F(UiBuilderTest, AFillCatchesThePointerOnlyWhenAskedTo) {
    // Fills its whole canvas, so a touch that passes through the fill has something to land on.
    auto& behind = MakeElement("Behind", MakeCanvas().gameObject(), {0, 0}, {1, 1});
    behind.gameObject().AddComponent<Engine::Image>();
    for (const bool catches : {true, false}) {
        SCOPED_TRACE(catches ? "catches" : "lets through");
        RectTransform& fill = UiBuilder::Centred("Fill", overlay, {0, 0}, {200, 200});
        UiBuilder::Fill(fill, Engine::Color::White(), catches);
        EXPECT_EQ(HitAtCentre(fill), catches ? &fill.gameObject() : &behind.gameObject());
        // Removed at once, or the catching fill of the first pass would still cover the spot in
        // the second.
        Engine::DestroyImmediate(fill.gameObject());
    }
}

}  // namespace
