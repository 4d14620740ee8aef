// The android-sim adverts drawn over the real game scene in a window (SDL's offscreen driver
// unless SDL_VIDEODRIVER says otherwise). The pictures go to $TARVO_SCREENSHOT_DIR when set.
#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "engine/render/Texture.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/phone/SimulatedPublisher.h"
#include "GameWindowTest.h"

namespace {

class AdvertScreenshotTest : public GameWindowTest {
protected:
    void SetUp() override {
        Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::AndroidBridge::Attach(java);
        if (!Open({})) GTEST_SKIP() << whyNot;
        Frames(60);  // the game as it starts, until its fade on to the game scene has ended
    }
    void BeforeStart() override { publisher = &Tarvo::SimulatedPublisher::Install(device, {}); }

    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice device{*java, {}};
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
