#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "support/EngineTest.h"

namespace {

using Engine::Application;
using Engine::PointerInput;
using Engine::Screen;

// Each engine keeps its own device facts, screen and pointer queue: a new engine (the next test,
// a later run) starts from the defaults, and the one it covered finds its own state again.
TEST_F(EngineTest, ApplicationScreenAndPointerQueueBelongToTheirRuntime) {
    Application::SetPersistentDataPath("/tmp/outer");
    Application::SetSystemLanguage("zz");
    Application::SetTargetFrameRate(30);
    Screen::SetSize(720, 1280);
    Screen::SetSafeArea({0, 0, 720, 1200});
    PointerInput::Down(0, {1, 2});
    {
        Engine::Runtime inner;
        EXPECT_NE(Application::PersistentDataPath(), "/tmp/outer");
        EXPECT_NE(Application::SystemLanguage(), "zz");
        EXPECT_EQ(Application::TargetFrameRate(), -1);
        EXPECT_EQ(Screen::Width(), 1080);
        EXPECT_EQ(Screen::Height(), 1920);
        EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 1080, 1920}));
        EXPECT_EQ(PointerInput::PendingCount(), 0u);
        Screen::SetSize(100, 100);
        PointerInput::Up(0, {3, 4});
    }
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/outer");
    EXPECT_EQ(Application::SystemLanguage(), "zz");
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::SafeArea(), (Engine::Rect{0, 0, 720, 1200}));
    ASSERT_EQ(PointerInput::PendingCount(), 1u);
    EXPECT_EQ(PointerInput::TakeAll()[0].phase, Engine::PointerPhase::Down);
}

}  // namespace
