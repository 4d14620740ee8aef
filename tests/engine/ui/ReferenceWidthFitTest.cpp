#include "engine/ui/ReferenceWidthFit.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/platform/Screen.h"
#include "engine/ui/WideScreenMatch.h"

namespace {

class ReferenceWidthFitTest : public UiTest {};

TEST_F(ReferenceWidthFitTest, AWiderScreenKeepsTheCornersBesideTheReferenceArea) {
    Engine::Canvas& canvas = MakeCanvas({720, 1280}, 0.5f);
    canvas.gameObject().AddComponent<Engine::WideScreenMatch>();
    Engine::RectTransform& menu = MakeElement("Menu", canvas.gameObject(), {0, 0}, {1, 1});
    // A button 84 units in from the top-left corner, as the menu's toggles sit.
    Engine::RectTransform& corner =
        MakeElement("Toggle", menu.gameObject(), {0, 1}, {0, 1}, {40, -128}, {128, -40});
    menu.gameObject().AddComponent<Engine::ReferenceWidthFit>();
    struct Case {
        int width, height;
        float areaWidth, left;  // pixels: the menu's width, the button's left edge
    };
    const Case cases[] = {
        {1280, 720, 405, 460},  // the 9:16 area from x = 437.5, the button 40 × 0.5625 px in
        {1920, 1080, 607.5f, 690},  {1080, 1920, 1080, 60},  // the reference's shape: as designed
        {1080, 2340, 1080, 66.24f},                          // taller: as designed
        {1280, 720, 405, 460},                               // and wide again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        Step();
        canvas.RefreshLayout();
        const Engine::Rect area = ScreenRect(menu);
        EXPECT_NEAR(area.width, c.areaWidth, 0.5f);
        EXPECT_NEAR(area.height, float(c.height), 0.5f);
        EXPECT_NEAR(area.x + area.width / 2, float(c.width) / 2, 0.5f);
        EXPECT_NEAR(ScreenRect(corner).x, c.left, 0.5f);
    }
}

}  // namespace
