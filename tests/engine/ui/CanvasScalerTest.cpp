#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTest.h"

using Engine::CanvasScaler;
using Engine::Rect;
using Engine::Vector2;

class CanvasScalerTest : public UiTest {};

TEST_F(CanvasScalerTest, ScaleWithScreenSizeBlendsTheRatiosInLogSpace) {
    auto& object = Engine::GameObject::Create("Scaler");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.m_uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    struct Case {
        Vector2 reference, screen;
        float match, expected;
    };
    const Case cases[] = {
        // Equal ratios: the weight does not matter.
        {{720, 1280}, {1080, 1920}, 0, 1.5f},
        {{720, 1280}, {1080, 1920}, 0.3f, 1.5f},
        {{720, 1280}, {1080, 1920}, 1, 1.5f},
        // A taller phone: width alone, height alone, and the geometric blend between them.
        {{1080, 1920}, {1080, 2340}, 0, 1},
        {{1080, 1920}, {1080, 2340}, 1, 1.21875f},
        {{1080, 1920}, {1080, 2340}, 0.5f, std::sqrt(1.21875f)},
        // The weight is clamped.
        {{1080, 1920}, {1080, 2340}, 3, 1.21875f},
        {{1080, 1920}, {1080, 2340}, -1, 1},
        // A reference or screen with no area gives the neutral scale.
        {{0, 1920}, {1080, 2340}, 0.5f, 1},
        {{1080, 1920}, {0, 2340}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ref " << c.reference.x << "x" << c.reference.y
                                        << " screen " << c.screen.x << "x" << c.screen.y
                                        << " match " << c.match);
        scaler.m_referenceResolution = c.reference;
        scaler.m_matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-5f);
    }
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesTheScaleFactor) {
    auto& scaler = Engine::GameObject::Create("Scaler").AddComponent<CanvasScaler>();
    scaler.m_scaleFactor = 2;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 1920}), 2);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({300, 200}), 2);
    scaler.m_scaleFactor = 0;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({300, 200}), 1);
}

TEST_F(CanvasScalerTest, TheSameLayoutFitsTwoScreenResolutions) {
    Engine::Canvas& canvas = MakeCanvas({1080, 1920}, 1);
    auto& root = canvas.gameObject();
    // A 200 x 100 button 40 units in from the top-right corner, a bar stretched along the
    // bottom 30 units high with 20 units of margin, and a centred 300-unit square.
    auto& button = MakeElement("Button", root, {1, 1}, {1, 1}, {-240, -140}, {-40, -40});
    auto& bar = MakeElement("Bar", root, {0, 0}, {1, 0}, {20, 0}, {-20, 30});
    auto& square = MakeElement("Square", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -150},
                               {150, 150});
    struct Case {
        int width, height;
        float scale;
    };
    for (const Case c : {Case{1080, 1920, 1}, Case{1440, 3120, 3120.0f / 1920.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        canvas.RefreshLayout();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        const float s = c.scale, W = float(c.width), H = float(c.height);

        const Rect b = ScreenRect(button);
        EXPECT_NEAR(b.XMax(), W - 40 * s, 1e-2f);
        EXPECT_NEAR(b.YMax(), H - 40 * s, 1e-2f);
        EXPECT_NEAR(b.width, 200 * s, 1e-2f);
        EXPECT_NEAR(b.height, 100 * s, 1e-2f);

        const Rect r = ScreenRect(bar);
        EXPECT_NEAR(r.x, 20 * s, 1e-2f);
        EXPECT_NEAR(r.XMax(), W - 20 * s, 1e-2f);
        EXPECT_NEAR(r.y, 0, 1e-2f);
        EXPECT_NEAR(r.height, 30 * s, 1e-2f);

        const Rect q = ScreenRect(square);
        EXPECT_NEAR(q.Center().x, W / 2, 1e-2f);
        EXPECT_NEAR(q.Center().y, H / 2, 1e-2f);
        EXPECT_NEAR(q.width, 300 * s, 1e-2f);
    }
}

TEST_F(CanvasScalerTest, ASafeAreaInsetMovesOnlyTheEdgesItIsGivenFor) {
    // A screen with a 100-pixel band at the top: reference 1080 x 1920 scales by 1 in width,
    // so a panel stretched over the canvas and pulled 24.25 units down from the top keeps its
    // other three edges on the screen's edges.
    Engine::Screen::SetSize(1080, 2340);
    Engine::Screen::SetSafeArea({0, 0, 1080, 2240});
    Engine::Canvas& canvas = MakeCanvas({1080, 1920}, 0);
    auto& panel = MakeElement("Panel", canvas.gameObject(), {0, 0}, {1, 1});

    const Rect safe = Engine::Screen::SafeArea();
    EXPECT_EQ(safe, (Rect{0, 0, 1080, 2240}));
    const float scale = 1080.0f / 1920.0f;
    const float topInset =
        std::max(0.0f, (2340 - safe.height - safe.y) * scale - 32);  // the game's rule
    panel.SetOffsetMin({safe.x * scale, 0});
    panel.SetOffsetMax({-(1080 - safe.width - safe.x) * scale, -topInset});
    canvas.RefreshLayout();

    const Rect r = ScreenRect(panel);
    EXPECT_NEAR(topInset, 24.25f, 1e-4f);
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    EXPECT_NEAR(r.XMax(), 1080, 1e-3f);
    EXPECT_NEAR(r.YMax(), 2340 - 24.25f, 1e-3f);  // canvas scale 1: units are pixels

    // With a cut-out on the left only, the left edge moves in and the right stays.
    Engine::Screen::SetSafeArea({60, 0, 1020, 2340});
    panel.SetOffsetMin({Engine::Screen::SafeArea().x * scale, 0});
    panel.SetOffsetMax({0, 0});
    canvas.RefreshLayout();
    EXPECT_NEAR(ScreenRect(panel).x, 60 * scale, 1e-3f);
    EXPECT_NEAR(ScreenRect(panel).XMax(), 1080, 1e-3f);
}
