/*
 * Drives AdsSystem directly and watches what a request leaves behind: log lines, calls to the Java
 * side, stored flags and announcements on the event registry. Off Android the facade answers for
 * itself; on Android the fixture's flags and the answers a test sends decide the outcome. Tests
 * that check announcements register a listener before their first request, and those that expect
 * silence clear the log once the facade is awake, since waking it writes lines of its own.
 */
#include "game/ads/AdsSystem.h"

#include <any>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Prefs.h"
#include "game/ads/EventManagerQex.h"

namespace {

using Engine::LogLevel;
using Tarvo::CallBackStatus;
using Tarvo::EventHandlerDelegate;
using Tarvo::EventManagerQex;
using Tarvo::Ad::AdsSystem;

// Hears what the facade announces on the default registry.
class Announcements : public Engine::Component {
public:
    // The casts pin the payload types as well: std::any_cast throws unless a video result is
    // exactly a std::string and a rating exactly a bool.
    void OnVideo(const std::any& p) { videos.push_back(std::any_cast<std::string>(p)); }
    void OnRate(const std::any& p) { rates.push_back(std::any_cast<bool>(p)); }
    std::vector<std::string> videos;
    std::vector<bool> rates;
};

class AdsSystemTest : public AdsTest {
protected:
    void Listen() {
        heard = &Engine::GameObject::Create("Heard").AddComponent<Announcements>();
        EventManagerQex::Instance().AddEventListener(
            AdsSystem::VIDEO_INFO, EventHandlerDelegate(*heard, &Announcements::OnVideo));
        EventManagerQex::Instance().AddEventListener(
            AdsSystem::EVALUATION, EventHandlerDelegate(*heard, &Announcements::OnRate));
    }
    // Null until Listen() runs, so a test that reads it has to call that first.
    Announcements* heard = nullptr;
};

// With none placed, the first call creates the object in the persistent scene and the second
// returns the same one, which is why "InitAds..." is logged once.
TEST_F(AdsSystemTest, GetInstanceMakesOneThatSurvivesAndInitialisesTheSDK) {
    AdsSystem& made = AdsSystem::GetInstance();
    EXPECT_EQ(made.gameObject().Name(), "AdsSystem");
    EXPECT_EQ(&made.gameObject().scene(), &runtime.PersistentScene());
    EXPECT_EQ(&AdsSystem::GetInstance(), &made);
    EXPECT_EQ(log->Count(LogLevel::Info, "InitAds..."), 1);
    EXPECT_TRUE(Engine::GameObject::Find("(qexsdk_callback)"));
}

TEST_F(AdsSystemTest, TwoPlacedFacadesGiveOneOfThemAndNothingIsMade) {
    AdsSystem& first = Engine::GameObject::Create("A").AddComponent<AdsSystem>();
    Engine::GameObject::Create("B").AddComponent<AdsSystem>();
    EXPECT_EQ(&AdsSystem::GetInstance(), &first);
    EXPECT_FALSE(Engine::GameObject::Find("AdsSystem"));
}

// Success does not reset the failure count: InterFailCount is compared with all refusals so far,
// not with the current run of them.
TEST_F(AdsSystemTest, OffAndroidInterstitialsAreCoinFlipsRecordedInThePreferences) {
    AdsSystem& ads = AdsSystem::GetInstance();
    // -1 is the value before a first request as well as after a refusal.
    EXPECT_EQ(AdsSystem::GetInterFlag(), -1);
    int shown = 0;
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        ads.ShowInter(i);
        // A new success line raises the log's total above the successes counted so far; if it did
        // not rise, this call was refused.
        const bool success = log->Count("show inter success") > shown;
        if (success) {
            ++shown;
            EXPECT_EQ(AdsSystem::GetInterFlag(), 1);
        } else {
            ++refused;
            EXPECT_EQ(ads.InterFailCount, refused);
            EXPECT_EQ(log->Count("show inter fail，count：" + std::to_string(refused)), 1);
            EXPECT_EQ(AdsSystem::GetInterFlag(), -1);
        }
    }
    // A fair coin gives about 100 of each in 200 calls with a standard deviation of about 7, so a
    // bound of 70 lies some four deviations off and chance alone hardly reaches it.
    EXPECT_GT(shown, 70);
    EXPECT_GT(refused, 70);
    EXPECT_TRUE(ads.IsVideoFlag());
    // Kept in the preference file, as the next launch finds it.
    std::ifstream file(Engine::Prefs::FilePath());
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("\"InterFlag\""), std::string::npos);
}

// The two flags are given opposite values in turn, so a key shared by both would show at once.
TEST_F(AdsSystemTest, TheInterstitialAndVideoFlagsAreKeptApartUnderTheirOwnNames) {
    EXPECT_EQ(AdsSystem::GetInterFlag(), -1);
    EXPECT_EQ(AdsSystem::GetVideoFlag(), -1);
    AdsSystem::SetVideoFlag(1);
    EXPECT_EQ(AdsSystem::GetInterFlag(), -1);
    AdsSystem::SetInterFlag(1);
    AdsSystem::SetVideoFlag(-1);
    EXPECT_EQ(AdsSystem::GetInterFlag(), 1);
    EXPECT_EQ(AdsSystem::GetVideoFlag(), -1);
    // The names a previous launch wrote them under.
    EXPECT_EQ(Engine::Prefs::GetInt("InterFlag", 0), 1);
    // The fallback 0 is a value neither flag was given, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(Engine::Prefs::GetInt("VideoFlag", 0), -1);
}

// Interstitials and videos count their refusals separately: after three refused interstitials the
// first refused video still logs 1. A refusal stops before the Java show call, hence no showInters
// and a single showVideo.
TEST_F(AdsSystemTest, ThreeRefusalsInARowCountOneTwoThree) {
    RunAsAndroid();
    AdsSystem& ads = AdsSystem::GetInstance();
    intersFlag = false;
    for (int i = 1; i <= 3; ++i) {
        ads.ShowInter(0);
        // The interstitial text has a full-width comma and colon, the video text plain ASCII ones;
        // the match depends on it.
        EXPECT_EQ(log->Count(LogLevel::Info, "show inter fail，count：" + std::to_string(i)), 1);
        EXPECT_EQ(AdsSystem::GetInterFlag(), -1);
    }
    ads.ShowVideo();
    EXPECT_EQ(log->Count(LogLevel::Info, "show video success"), 1);
    EXPECT_EQ(AdsSystem::GetVideoFlag(), 1);
    videoFlag = false;
    ads.ShowVideo();
    EXPECT_EQ(log->Count(LogLevel::Info, "show video fail, count: 1"), 1);
    EXPECT_EQ(AdsSystem::GetVideoFlag(), -1);
    EXPECT_EQ(CallsOf("showInters"), 0u);
    EXPECT_EQ(CallsOf("showVideo"), 1u);
}

// Only the first refusal logs the first text; the second and third both log the other, hence the
// counts 1 and 2. Each of the four calls announces its outcome, refused or not.
TEST_F(AdsSystemTest, ARatingRefusedTwiceLogsBothTextsAndAnnouncesFalse) {
    Listen();
    RunAsAndroid();
    AdsSystem& ads = AdsSystem::GetInstance();
    rateFlag = false;
    ads.ShowRate();
    ads.ShowRate();
    ads.ShowRate();
    EXPECT_EQ(log->Count(LogLevel::Info, "第一次调用评价失败"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "第两次调用评价失败"), 2);
    rateFlag = true;
    ads.ShowRate();
    EXPECT_EQ(heard->rates, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(ads.RateFlag, 1);
}

TEST_F(AdsSystemTest, OffAndroidRatingAndBannerCallNothing) {
    Listen();
    AdsSystem& ads = AdsSystem::GetInstance();
    for (int i = 0; i < 40; ++i) ads.ShowRate();
    EXPECT_EQ(heard->rates.size(), 40u);
    EXPECT_EQ(log->Count("第一次调用评价失败"), 1);
    ads.Evaluation();
    ads.OnBannerClick(true);
    EXPECT_EQ(log->Count("Evaluation SUCCEED"), 1);
    EXPECT_EQ(log->Count("Call Evaluation"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Here the last caller wins, unlike in AdSystem, where a second request is ignored: the second
// callback replaces the first although both requests reach Java. The answer uses the callback up,
// so the next one is only logged and announced.
TEST_F(AdsSystemTest, AVideoAnswerReachesTheLastCallerOnceAndIsAnnouncedEvenWithoutOne) {
    Listen();
    RunAsAndroid();
    AdsSystem& ads = AdsSystem::GetInstance();
    std::vector<std::string> first, second;
    ads.ShowVideo([&](const std::string& r) { first.push_back(r); });
    ads.ShowVideo([&](const std::string& r) { second.push_back(r); });
    AnswerVideo(R"({"videoResult":1})");
    AnswerVideo(R"({"videoResult":0})");  // nobody waits: only announced
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"SUCCEED"});
    EXPECT_EQ(heard->videos, (std::vector<std::string>{"SUCCEED", "FAILURE"}));
    EXPECT_EQ(log->Count(LogLevel::Info, "FAILURE"), 1);
    EXPECT_EQ(CallsOf("showVideo"), 2u);
    // A status cast from 7 is announced as an empty text rather than as either result, and with no
    // callback left to call.
    ads.VideoDelegate(CallBackStatus(7));
    EXPECT_EQ(heard->videos.back(), "");
}

// A null callback must not overwrite the stored one, though the request itself still goes to Java.
TEST_F(AdsSystemTest, ARequestWithoutACallbackLeavesThePendingOneWaiting) {
    RunAsAndroid();
    AdsSystem& ads = AdsSystem::GetInstance();
    std::vector<std::string> heardBy;
    ads.ShowVideo([&](const std::string& r) { heardBy.push_back(r); });
    ads.ShowVideo(nullptr);
    AnswerVideo(R"({"videoResult":1})");
    EXPECT_EQ(heardBy, std::vector<std::string>{"SUCCEED"});
    EXPECT_EQ(CallsOf("showVideo"), 2u);
}

// The counts run on through the test, so the second pair also shows that hiding does not show the
// banner again.
TEST_F(AdsSystemTest, OnAndroidTheBannerShowsAndHidesAsAsked) {
    RunAsAndroid();
    AdsSystem& ads = AdsSystem::GetInstance();
    ads.OnBannerClick(true);
    EXPECT_EQ(CallsOf("showBanner"), 1u);
    EXPECT_EQ(CallsOf("hideBanner"), 0u);
    ads.OnBannerClick(false);
    EXPECT_EQ(CallsOf("showBanner"), 1u);
    EXPECT_EQ(CallsOf("hideBanner"), 1u);
}

// Being switched off differs from being refused: a refusal logs and announces false, while here
// nothing is logged, announced or sent, and the callback passed in is not stored.
TEST_F(AdsSystemTest, SwitchedOffEveryFlagIsFalseAndEveryRequestSilent) {
    Listen();
    RunAsAndroid();
    Engine::GameObject& object = Engine::GameObject::Create("Ads");
    object.SetActive(false);
    AdsSystem& ads = object.AddComponent<AdsSystem>();
    ads.IsOpen = false;
    object.SetActive(true);
    // Cleared only after waking, so that the empty checks below cover the requests alone.
    log->Clear();
    java->ClearCalls();
    EXPECT_FALSE(ads.IsInterFlag());
    EXPECT_FALSE(ads.IsVideoFlag());
    EXPECT_FALSE(ads.IsRateFlag());
    ads.ShowInter(0);
    ads.ShowVideo();
    ads.ShowVideo([](const std::string&) {});
    ads.ShowRate();
    ads.Evaluation();
    EXPECT_FALSE(ads.Callback);
    EXPECT_TRUE(java->Calls().empty());
    EXPECT_TRUE(log->Lines().empty());
    EXPECT_TRUE(heard->rates.empty());
}

TEST_F(AdsSystemTest, TheBackKeyAsksTheSDKToExitWhenReleased) {
    RunAsAndroid();
    AdsSystem::GetInstance();
    Engine::KeyInput::Press(Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(CallsOf("exit"), 0u);
    Engine::KeyInput::Release(Engine::KeyCode::Escape);
    // The second frame would expose an exit repeated after the release.
    Step(2);
    EXPECT_EQ(CallsOf("exit"), 1u);
    EXPECT_EQ(CallsOf("isSupportExit"), 0u);
}

TEST_F(AdsSystemTest, OffAndroidTheBackKeyReachesNoBridgeAndLogsNothing) {
    AdsSystem::GetInstance();
    // Making the facade logs its start, which would otherwise fail the empty check.
    log->Clear();
    Engine::KeyInput::Press(Engine::KeyCode::Escape);
    Engine::KeyInput::Release(Engine::KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AdsSystemTest, TheTimeStampCountsFrom1997) {
    const double seconds = std::stod(AdsSystem::GetTimeStampSeconds());
    // 1997 to 2024 is 27 years with 6 leap days: 9861 days of 86400 seconds. The upper bound adds
    // 50 years, so the test holds for a clock between 2024 and about 2074.
    EXPECT_GT(seconds, 851990400.0);  // 2024-01-01 minus 1997-01-01, in seconds
    EXPECT_LT(seconds, 851990400.0 + 50 * 365.25 * 86400);
    // Switched only after the number is parsed, as the text then holds a comma, where std::stod
    // stops in the default C locale.
    Engine::Application::SetSystemLanguage("fr_FR");
    EXPECT_NE(AdsSystem::GetTimeStampSeconds().find(','), std::string::npos);
}

}  // namespace
