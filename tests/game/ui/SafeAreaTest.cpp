/*
 * Checks how far a screen's rectangle is pulled in from notches, cut-outs and system bars. Each
 * test sets insets on the static Screen, builds a rectangle that carries a SafeArea, and runs a
 * frame with Step, because the offsets change only once the component has started. The insets
 * therefore have to be in place before that first frame. Reading the offsets on both sides of it
 * shows the result as well as its timing.
 */
#include "game/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiTest.h"

namespace {

using Engine::Screen;
using Engine::Vector2;

class SafeAreaTest : public UiTest {
protected:
    // A screen's rectangle stretched over a plain parent under a canvas scaled against
    // `reference`, with a `SafeArea`, not yet started.
    Engine::RectTransform& Place(Vector2 reference) {
        Engine::Canvas& canvas = MakeCanvas(reference, 0.5f);
        canvasObject = &canvas.gameObject();
        auto& screens = MakeElement("Screens", canvas.gameObject(), {0, 0}, {1, 1});
        auto& screen = MakeElement("Menu", screens.gameObject(), {0, 0}, {1, 1});
        screen.gameObject().AddComponent<Tarvo::SafeArea>();
        return screen;
    }

    // Set by Place, not owned; lets a test destroy the whole tree from the canvas down.
    Engine::GameObject* canvasObject = nullptr;
};

TEST_F(SafeAreaTest, InsetsFollowTheSafeAreaTheReferenceAndTheTopAllowance) {
    struct Case {
        const char* name;
        int width, height;
        Screen::Insets bands;  // pixels: top, bottom, left, right
        Vector2 reference;
        Vector2 offsetMin, offsetMax;
    };
    // In each row a pixel counts for 0.5625 units, the reference's shorter side over its longer
    // one. The top then gives up 32 units and stops at 0: 48 px is 27 - 32, so 0, while 80 px is
    // 45 - 32 = 13. Right and top insets appear as negative values in offsetMax.
    const Case cases[] = {
        {"whole screen: max(0, -32) at the top", 1080, 1920, {}, {1080, 1920}, {0, 0}, {0, 0}},
        {"notched 1080 x 2340: 100 px x 0.5625 - 32", 1080, 2340, {100, 0, 0, 0}, {1080, 1920},
         {0, 0}, {0, -24.25f}},
        {"60 px cut-out on the left only", 1080, 1920, {0, 0, 60, 0}, {1080, 1920}, {33.75f, 0},
         {0, 0}},
        {"status bar within the allowance", 1080, 1920, {48, 0, 0, 0}, {1080, 1920}, {0, 0},
         {0, 0}},
        {"bars on three sides; the bottom edge stays", 1080, 1920, {150, 90, 0, 40}, {1080, 1920},
         {0, 0}, {-22.5f, -52.375f}},
        {"landscape reference gives the same scale", 1080, 1920, {150, 0, 0, 0}, {1920, 1080},
         {0, 0}, {0, -52.375f}},
        {"the game's canvas on a notched phone", 1080, 2340, {80, 40, 0, 0}, {720, 1280}, {0, 0},
         {0, -13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeAreaInsets(c.bands);
        Engine::RectTransform& screen = Place(c.reference);
        EXPECT_EQ(screen.OffsetMin(), Vector2(0, 0)) << "only before the first frame";
        Step();
        EXPECT_EQ(screen.OffsetMin(), c.offsetMin);
        EXPECT_EQ(screen.OffsetMax(), c.offsetMax);
        // Destroyed at once, so that no earlier canvas is still there in the next case's frame.
        // The pointer dangles until Place sets it again.
        runtime.DestroyImmediate(*canvasObject);
    }
}

TEST_F(SafeAreaTest, FitsOnceWhenTheScreenFirstShows) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeAreaInsets({100, 0, 0, 0});
    Engine::RectTransform& screen = Place({1080, 1920});
    // An inactive object is not started, so this frame must leave the offsets at zero.
    screen.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(screen.OffsetMax(), Vector2(0, 0));
    screen.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(screen.OffsetMax(), Vector2(0, -24.25f));
    // With no insets left, a second fit would bring the offset back to 0; the unchanged -24.25
    // shows that enabling again does not refit.
    Screen::SetSafeAreaInsets({});
    screen.gameObject().SetActive(false);
    screen.gameObject().SetActive(true);
    Step();
    EXPECT_EQ(screen.OffsetMax(), Vector2(0, -24.25f));
}

// The root here is a bare object without a canvas. Top and left insets are both non-zero, so a fit
// would show in the offsets; instead they keep their values and one warning is logged.
TEST_F(SafeAreaTest, WithoutAScalerAboveTheRectangleStaysAsDesigned) {
    Screen::SetSafeAreaInsets({200, 0, 100, 0});
    auto& root = Engine::GameObject::Create("Loose");
    auto& rect = MakeElement("Menu", root, {0, 0}, {1, 1}, {5, 6}, {-7, -8});
    rect.gameObject().AddComponent<Tarvo::SafeArea>();
    Step();
    EXPECT_EQ(rect.OffsetMin(), Vector2(5, 6));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-7, -8));
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 1);
}

}  // namespace
