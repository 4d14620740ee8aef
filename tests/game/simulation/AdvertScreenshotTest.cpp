// The android-sim adverts drawn over the real game scene in a window (SDL's offscreen driver
// unless SDL_VIDEODRIVER says otherwise). The pictures go to $TARVO_SCREENSHOT_DIR when set.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/data/GameData.h"
#include "game/scenes/GameComponents.h"
#include "game/simulation/SimulatedPublisher.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

struct Rgb {
    int r, g, b;
};

class AdvertScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Application::SetPersistentDataPath(data.Path().string());
        Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
        Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::AndroidBridge::Attach(java);
        Tarvo::RegisterEverything();
        Engine::SdlBackend::Settings settings;
        settings.window.width = 540;
        settings.window.height = 960;
        settings.fixedStep = 1.0f / 60;
        try {
            backend = std::make_unique<Engine::SdlBackend>(runtime, settings);
        } catch (const Engine::SdlError& e) {
            GTEST_SKIP() << "No OpenGL ES 3 context on this machine: " << e.what();
        }
        publisher = &Tarvo::SimulatedPublisher::Install(device, {});
        Engine::SceneFile::RegisterScenes("Scenes");
        // The game as it starts, until its fade on to the game scene has ended.
        Engine::SceneManager::LoadScene(Tarvo::GameData::LoadForPlay()->m_startScene);
        Frames(60);
    }
    void TearDown() override {
        backend.reset();
        Engine::Resources::SetRoot({});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) backend->RunFrame();
    }

    // Saves the last frame and reads it back.
    std::shared_ptr<Engine::Texture> Shot(const std::string& name) {
        const char* dir = std::getenv("TARVO_SCREENSHOT_DIR");
        const std::string path = (dir ? std::string(dir) : folder.Path().string()) + "/" + name;
        EXPECT_TRUE(backend->SaveScreenshot(path));
        return Engine::ImageFile::LoadPng(path);
    }

    // The colour at a fraction of the picture's width and height, from its top-left corner.
    static Rgb At(const Engine::Texture& picture, float x, float y) {
        const int px = int(x * float(picture.Width() - 1));
        const int py = int(y * float(picture.Height() - 1));
        const auto& pixels = picture.Pixels();
        // Rows are stored from the top, as the file has them.
        const size_t i = (size_t(py) * size_t(picture.Width()) + size_t(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    TemporaryFolder data{"tarvo-shot-data"};
    TemporaryFolder folder{"tarvo-shots"};
    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice device{*java, {}};
    std::unique_ptr<Engine::SdlBackend> backend;
    Tarvo::SimulatedPublisher* publisher = nullptr;
};

TEST_F(AdvertScreenshotTest, TheInterstitialCoversTheGameWithItsCard) {
    Tarvo::Ad::AdsSystem::GetInstance().ShowInter(0);
    Frames(20);
    auto picture = Shot("interstitial.png");
    const Rgb panel = At(*picture, 0.5f, 0.72f);
    EXPECT_GT(panel.r, 220);  // the light card in the middle
    const Rgb dim = At(*picture, 0.02f, 0.5f);
    EXPECT_LT(dim.r + dim.g + dim.b, 60);  // the game darkened behind it
}

TEST_F(AdvertScreenshotTest, TheRewardedVideoShowsItsCountdown) {
    Tarvo::AdSystem::DisplayAdVideo(nullptr);
    Frames(20);
    auto picture = Shot("rewarded-video.png");
    EXPECT_EQ(publisher->Current(), Tarvo::SimulatedPublisher::Showing::Video);
    const Rgb art = At(*picture, 0.5f, 0.47f);
    EXPECT_GT(art.b, 150);  // the advert's picture
}

TEST_F(AdvertScreenshotTest, TheBannerIsAStripAtTheBottom) {
    Tarvo::Ad::AdsSystem::GetInstance().OnBannerClick(true);
    Frames(5);
    auto picture = Shot("banner.png");
    const Rgb strip = At(*picture, 0.5f, 0.99f);
    const Rgb tag = At(*picture, 0.06f, 0.955f);
    EXPECT_LT(strip.r + strip.g + strip.b, 120);
    EXPECT_GT(tag.r, 200);  // the yellow "AD" tag
    EXPECT_GT(tag.g, 150);
}

}  // namespace
