#include "engine/platform/Screen.h"

#include "support/EngineTest.h"

namespace {

using Engine::Rect;
using Engine::Screen;

// A simulated notch: bands along the edges leave the safe area, and the area follows the
// screen through a resize, as the window's insets must after the player resizes it.
TEST_F(EngineTest, SafeAreaInsetsShrinkTheScreenAndFollowResizes) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 2340}));
    Screen::SetSafeAreaInsets({100, 40, 60, 0});
    EXPECT_EQ(Screen::SafeArea(), (Rect{60, 40, 1020, 2200}));
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{60, 40, 480, 820}));
    // An explicit area replaces the insets.
    Screen::SetSafeArea({0, 0, 540, 900});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 900}));
}

TEST_F(EngineTest, SafeAreaInsetsThatMeetOrAreNegativeLeaveNoNegativeArea) {
    Screen::SetSize(100, 200);
    const struct {
        Screen::Insets insets;
        Rect area;
    } cases[] = {
        {{-10, -5, -1, -1}, {0, 0, 100, 200}},  // negative bands count as none
        {{150, 100, 0, 0}, {0, 100, 100, 0}},   // top and bottom overlap
        {{0, 0, 70, 70}, {70, 0, 0, 200}},      // left and right overlap
        {{0, 0, 500, 0}, {100, 0, 0, 200}},     // wider than the screen
    };
    for (const auto& c : cases) {
        Screen::SetSafeAreaInsets(c.insets);
        EXPECT_EQ(Screen::SafeArea(), c.area) << c.insets.top << "," << c.insets.bottom << ","
                                              << c.insets.left << "," << c.insets.right;
    }
}

}  // namespace
