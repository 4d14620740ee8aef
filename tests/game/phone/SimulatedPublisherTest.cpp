/*
 * Drives the game's advert and vibration calls against a simulated Android publisher and checks
 * what that publisher shows and what comes back to the game. Start must come first in a test: it
 * sets up the phone, installs the publisher, adds the game's components and fills the pointers
 * that the test then uses. After that a test asks through a facade, a key or a Java call, reads
 * the publisher's state, and either lets time pass with RunFor or ends a showing with Close or
 * Confirm. Video results return as events, which a listening component collects in order.
 */
#include "game/phone/SimulatedPublisher.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/audio/Vibration.h"
#include "game/messaging/Handles.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/VideoAdCompleteEvent.h"
#include "game/phone/AdDebugKeys.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Engine::KeyCode;
using Engine::KeyInput;
using Tarvo::AdSystem;
using Tarvo::SimulatedPublisher;
using Showing = SimulatedPublisher::Showing;
using Answer = SimulatedPublisher::Answer;

// Both the requester handed to DisplayAdVideo and the listener for its result. Each event appends
// one value, so the vector shows the order and number of results as well as their values.
class Outcomes : public Engine::Component, public Tarvo::Handles<Tarvo::VideoAdCompleteEvent> {
public:
    void Awake() override { Tarvo::NotificationSystem::Subscribe(this); }
    void HandleEvent(const Tarvo::VideoAdCompleteEvent& e) { earned.push_back(e.m_complete); }
    std::vector<bool> earned;
};

// The game's advert facades on a simulated phone whose publisher is the android-sim one.
class SimulatedPublisherTest : public EngineTest {
protected:
    // The platform, the bridge and the publisher are in place before the components are added, so
    // whatever those do on waking already meets the simulated phone.
    void Start(SimulatedPublisher::Settings settings = {}) {
        Engine::Application::SetPersistentDataPath(data.Path().string());
        Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::AndroidBridge::Attach(java);
        // These two durations replace whatever the caller passed. The waits in the tests are cut
        // to them: 1.1 s outlasts an interstitial, 2.1 s a video.
        settings.intersSeconds = 1;
        settings.videoSeconds = 2;
        publisher = &SimulatedPublisher::Install(device, settings);
        Engine::GameObject& root = Engine::GameObject::Create("Game");
        root.AddComponent<Tarvo::Ad::AdsSystem>();
        root.AddComponent<AdSystem>();
        root.AddComponent<Tarvo::Vibration>();
        outcomes = &root.AddComponent<Outcomes>();
        // Gives initialising and login their frames, so that a test body starts with both done.
        RunFor(1);
    }
    // Press and release both come before the step, so a single frame has to notice the whole tap.
    void Tap(KeyCode key) {
        KeyInput::Press(key);
        KeyInput::Release(key);
        Step();
    }

    TemporaryFolder data{"tarvo-sim"};
    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    // Built from *java, so it has to stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    Engine::SimulatedAndroidDevice device{*java, {}};
    // Neither pointer owns anything, and both are null until Start has run.
    SimulatedPublisher* publisher = nullptr;
    Outcomes* outcomes = nullptr;
};

TEST_F(SimulatedPublisherTest, InitialisesThenLogsInAsTheSDKDoes) {
    Start();
    EXPECT_EQ(java->CallsOf("login").size(), 1u);
    // The message is counted at Error level although it tells of a success, so logging it at
    // another level fails the test.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Callback->OnInitSuc"), 1);
}

TEST_F(SimulatedPublisherTest, AWatchedVideoEarnsItsRewardAndAClosedOneDoesNot) {
    Start();
    AdSystem::DisplayAdVideo(outcomes);
    EXPECT_EQ(publisher->Current(), Showing::Video);
    RunFor(2.1);
    EXPECT_EQ(publisher->Current(), Showing::Nothing);
    Step();
    AdSystem::DisplayAdVideo(outcomes);
    // A quarter of the two seconds, so Close cuts the video short and the result is false.
    RunFor(0.5);
    publisher->Close();
    Step();
    EXPECT_EQ(outcomes->earned, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AdSystem::IsWatching());
}

TEST_F(SimulatedPublisherTest, InterstitialsBannerRatingAndExitShowWhereAsked) {
    Start();
    Tarvo::Ad::AdsSystem::GetInstance().ShowInter(0);
    EXPECT_EQ(publisher->Current(), Showing::Interstitial);
    RunFor(1.1);
    EXPECT_EQ(publisher->Current(), Showing::Nothing);

    // The banner has a flag of its own and is not one of the showings that Current reports here.
    Tarvo::Ad::AdsSystem::GetInstance().OnBannerClick(true);
    EXPECT_TRUE(publisher->BannerShown());
    Tarvo::Ad::AdsSystem::GetInstance().OnBannerClick(false);
    EXPECT_FALSE(publisher->BannerShown());

    Tarvo::Ad::AdsSystem::GetInstance().Evaluation();
    EXPECT_EQ(publisher->Current(), Showing::Rating);
    // The rating has to be answered first, so that the back key finds nothing showing and brings
    // up the exit question.
    publisher->Confirm();
    Tap(KeyCode::Escape);  // the back key
    EXPECT_EQ(publisher->Current(), Showing::Exit);
    EXPECT_FALSE(Engine::Application::QuitRequested());
    publisher->Confirm();
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(SimulatedPublisherTest, CardsKeepThePlayAreasScaleInAWideWindow) {
    Start();
    const Engine::Canvas& canvas = *publisher->gameObject().GetComponent<Engine::Canvas>();
    struct Case {
        int width, height;
        float scale;  // pixels per canvas unit: the game canvas's at that size
    };
    // 1080 / 1280 = 0.84375 and 1920 / 1280 = 1.5. A 9:16 window 1080 high would be 607.5 wide;
    // 608 is that rounded up, which moves a scale taken from the width by about 0.0007, still
    // within the tolerance of 0.001.
    const Case cases[] = {
        {1920, 1080, 0.84375f},  // as a 9:16 window of the same height
        {608, 1080, 0.84375f},
        {1080, 1920, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-3f);
    }
}

TEST_F(SimulatedPublisherTest, ReadinessFollowsTheOptions) {
    SimulatedPublisher::Settings settings;
    settings.inters = Answer::No;
    settings.video = Answer::No;
    settings.rate = Answer::Random;
    Start(settings);
    EXPECT_FALSE(AdSystem::IsReadyAdVideo());
    AdSystem::DisplayAdSkippableVideo();
    EXPECT_EQ(publisher->Current(), Showing::Nothing);
    int allowed = 0;
    // Each true adds 1. With even odds the count has a mean of 50 and a standard deviation of 5,
    // so both bounds lie five deviations away and a chance failure is very rare.
    for (int i = 0; i < 100; ++i) allowed += Tarvo::Ad::AdsSystem::GetInstance().IsRateFlag();
    EXPECT_GT(allowed, 25);
    EXPECT_LT(allowed, 75);
}

TEST_F(SimulatedPublisherTest, TheVibratorShakesTheFrameAndKeepsItsChecks) {
    Start();
    Engine::AndroidJavaClass player(Engine::AndroidBridge::kPlayerClass);
    auto vibrator = player.GetStatic<Engine::AndroidJavaObject>("currentActivity")
                        .Call<Engine::AndroidJavaObject>("getSystemService", "vibrator");
    Engine::AndroidJavaClass effects("android.os.VibrationEffect");
    // Android's createOneShot takes a long and an int, hence the explicit widths of the two
    // arguments.
    vibrator.Call("vibrate", effects.CallStatic<Engine::AndroidJavaObject>(
                                 "createOneShot", int64_t{300}, int32_t{-1}));
    // Read before another frame runs, so the full 300 ms is still left, in seconds.
    EXPECT_NEAR(publisher->ShakeLeft(), 0.3f, 1e-4f);
    EXPECT_EQ(log->Count("Simulated vibrator: 300 ms"), 1);
    // Android's vibrate takes a long or an effect; the simulation must refuse a plain int rather
    // than widen it.
    EXPECT_THROW(vibrator.Call("vibrate", int32_t{40}), Engine::JavaException);
    RunFor(0.4);
    EXPECT_LE(publisher->ShakeLeft(), 0);
}

TEST_F(SimulatedPublisherTest, DebugKeysAskForAdvertsAsTheScreensWill) {
    Start();
    Engine::GameObject::Create("Keys").AddComponent<Tarvo::AdDebugKeys>();
    Tap(KeyCode::V);
    EXPECT_EQ(publisher->Current(), Showing::Video);
    RunFor(2.2);
    EXPECT_EQ(log->Count("Debug keys: rewarded video earned its reward"), 1);
    Tap(KeyCode::B);
    EXPECT_TRUE(publisher->BannerShown());
    // The banner is still up from the tap before, and the rating must come up all the same.
    Tap(KeyCode::R);
    EXPECT_EQ(publisher->Current(), Showing::Rating);
    publisher->Close();
    Tap(KeyCode::H);  // the game's own vibration, on the API-26 path
    EXPECT_GT(publisher->ShakeLeft(), 0);
    EXPECT_EQ(log->Count("Simulated vibrator: 200 ms"), 1);
}

}  // namespace
