/*
 * Checks how the window's size and fullscreen state are remembered between runs. Each test feeds
 * sizes and made-up clock times into a WindowPrefs object, then reads the result through a fresh
 * store or a second object that plays the next run. The fixture points the data path at a
 * temporary folder, so every test starts without a saved file.
 */
#include "engine/backend/sdl/WindowPrefs.h"

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Engine::Prefs;
using Engine::WindowPrefs;
using namespace std::chrono_literals;

class WindowPrefsTest : public EngineTest {
protected:
    // Members are initialised before this body runs, so the folder already has its path here.
    WindowPrefsTest() { Engine::Application::SetPersistentDataPath(folder.Path().string()); }

    // What a fresh run reads back from the file.
    static int Stored(const char* key) {
        Prefs::Store fresh;
        auto found = fresh.values.find(key);
        // -1 marks a key that is not in the file.
        return found == fresh.values.end() ? -1 : found->second;
    }

    TemporaryFolder folder{"tarvo-window-prefs"};
    Engine::SdlWindow::Settings settings;
    WindowPrefs prefs;
    // Tests add offsets to this one time instead of sleeping.
    WindowPrefs::Clock::time_point t0 = WindowPrefs::Clock::now();
};

TEST_F(WindowPrefsTest, AFirstRunKeepsTheDefaultWindowAndWritesNothing) {
    prefs.Recall(settings);
    EXPECT_EQ(540, settings.width);
    EXPECT_EQ(960, settings.height);
    EXPECT_FALSE(settings.fullscreen);
    prefs.Resized(540, 960, t0);  // the window opening at its size is no change
    prefs.Update(t0 + 1s);
    prefs.Flush();
    EXPECT_FALSE(std::filesystem::exists(Prefs::FilePath()));
}

TEST_F(WindowPrefsTest, AResizeIsSavedOnceItHoldsStillAndIsRecalledNextRun) {
    prefs.Recall(settings);
    prefs.Resized(600, 900, t0);
    prefs.Resized(700, 1000, t0 + 200ms);
    prefs.Update(t0 + 600ms);
    EXPECT_EQ(-1, Stored(WindowPrefs::kWidthKey)) << "still moving 400 ms ago";
    // The wait counts from the last resize, not the first: 500 ms have now passed since the one at
    // 200 ms, and the size is written.
    prefs.Update(t0 + 700ms);
    EXPECT_EQ(700, Stored(WindowPrefs::kWidthKey));
    EXPECT_EQ(1000, Stored(WindowPrefs::kHeightKey));

    prefs.Resized(720, 1100, t0 + 800ms);
    prefs.Flush();  // the run ends before it settles
    EXPECT_EQ(1100, Stored(WindowPrefs::kHeightKey));

    WindowPrefs::SaveFullscreen(true);
    Engine::SdlWindow::Settings next;
    WindowPrefs().Recall(next);
    EXPECT_EQ(720, next.width);
    EXPECT_EQ(1100, next.height);
    EXPECT_TRUE(next.fullscreen);
}

TEST_F(WindowPrefsTest, SizesNoWindowHasAreNeitherRecalledNorSaved) {
    struct Case {
        int width, height;
    };
    // In each pair at least one side is out of range: 10, 63 and -5 are too small, 100000 is too
    // large.
    for (Case c : {Case{10, 960}, Case{540, 100000}, Case{-5, -5}, Case{540, 63}}) {
        Prefs::SetInt(WindowPrefs::kWidthKey, c.width);
        Prefs::SetInt(WindowPrefs::kHeightKey, c.height);
        // A new Settings starts at 540 x 960, so reading that back means Recall did not take the
        // stored pair.
        Engine::SdlWindow::Settings recalled;
        WindowPrefs fresh;
        fresh.Recall(recalled);
        EXPECT_EQ(540, recalled.width) << c.width << " x " << c.height;
        EXPECT_EQ(960, recalled.height) << c.width << " x " << c.height;
        fresh.Resized(c.width, c.height, t0);
        fresh.Flush();
        EXPECT_EQ(c.width, Prefs::GetInt(WindowPrefs::kWidthKey)) << "left as it was";
    }
    Prefs::SetInt(WindowPrefs::kFullscreenKey, 7);  // only 1 means fullscreen
    WindowPrefs().Recall(settings);
    EXPECT_FALSE(settings.fullscreen);
}

}  // namespace
