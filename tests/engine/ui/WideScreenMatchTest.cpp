#include "engine/ui/WideScreenMatch.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "UiTest.h"

namespace {

class WideScreenMatchTest : public UiTest {};

TEST_F(WideScreenMatchTest, AWiderScreenScalesByItsHeightAndOthersKeepTheDesignedMatch) {
    Engine::Canvas& canvas = MakeCanvas({720, 1280}, 0.5f);
    canvas.gameObject().AddComponent<Engine::WideScreenMatch>();
    auto& scaler = *canvas.gameObject().GetComponent<Engine::CanvasScaler>();
    struct Case {
        int width, height;
        float match, scale;  // pixels per canvas unit
    };
    const Case cases[] = {
        {1280, 720, 1, 0.5625f},          // landscape: the layout keeps to the play area's size
        {1920, 1080, 1, 0.84375f},        // a wide fullscreen
        {1080, 1920, 0.5f, 1.5f},         // the reference's shape
        {1080, 2340, 0.5f, 1.6559552f},   // a taller phone, as designed
        {1280, 720, 1, 0.5625f},          // and back: the designed match was kept
        {540, 960, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        Step();
        EXPECT_FLOAT_EQ(scaler.m_matchWidthOrHeight, c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    }
}

}  // namespace
