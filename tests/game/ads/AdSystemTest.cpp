/*
 * Follows a request for a video or an interstitial from a game screen through AdSystem and
 * AdsSystem, placed on one object, and the answer back as notifications. A listening component
 * journals those as text, so a test compares the exchange in order. Off Android a video is
 * answered inside the request; on Android it stays pending until the test sends an answer. The
 * Android tests switch platform before placing the components.
 */
#include "game/ads/AdSystem.h"

#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdsSystem.h"
#include "game/messaging/Handles.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/VideoAdCompleteEvent.h"
#include "game/messaging/VideoAdDisplayEvent.h"

namespace {

using Tarvo::AdSystem;
using Tarvo::VideoAdCompleteEvent;
using Tarvo::VideoAdDisplayEvent;
using Tarvo::Ad::AdsSystem;

// A screen asking for videos: notes "display" and "complete:<0|1>:<sender>:<source>".
class Screen : public Engine::Component,
               public Tarvo::Handles<VideoAdDisplayEvent, VideoAdCompleteEvent> {
public:
    void Awake() override { Tarvo::NotificationSystem::Subscribe(this); }
    void HandleEvent(const VideoAdDisplayEvent&) { journal.push_back("display"); }
    void HandleEvent(const VideoAdCompleteEvent& e) {
        journal.push_back(std::string("complete:") + (e.m_complete ? "1" : "0") + ":" +
                          (e.m_sender ? e.m_sender->Name() : "none") + ":" + e.m_sourceAd);
        // Runs after the entry is written, so a request made from here journals its "display"
        // behind this completion.
        if (onComplete) onComplete();
    }
    std::vector<std::string> journal;
    std::function<void()> onComplete;
};

class AdSystemTest : public AdsTest {
protected:
    // The game scene's root object, as placed.
    void PlaceOnRoot() {
        Engine::GameObject& root = Engine::GameObject::Create("Game");
        root.AddComponent<AdsSystem>();
        root.AddComponent<AdSystem>();
        Step();
    }
    Screen& screen = Engine::GameObject::Create("Screen").AddComponent<Screen>();
    Engine::GameObject& other = Engine::GameObject::Create("Other");
};

// No frame runs between request and comparison, so a late, repeated or refused answer in one of
// the 200 rounds would fail.
TEST_F(AdSystemTest, OffAndroidEachRequestIsEarnedWithinTheCall) {
    PlaceOnRoot();
    for (int i = 0; i < 200; ++i) {
        screen.journal.clear();
        AdSystem::DisplayAdVideo(&screen);
        EXPECT_EQ(screen.journal,
                  (std::vector<std::string>{"display", "complete:1:Screen:ShowVideo"}));
        EXPECT_FALSE(AdSystem::IsWatching());
    }
    EXPECT_TRUE(AdSystem::IsReadyAdVideo());
}

// The second request neither journals a "display" nor reaches Java, and it does not replace the
// sender.
TEST_F(AdSystemTest, OnAndroidTheFirstSenderHearsTheOneAnswer) {
    RunAsAndroid();
    PlaceOnRoot();
    AdSystem::DisplayAdVideo(&screen);
    AdSystem::DisplayAdVideo(&other);  // ignored: one is pending
    EXPECT_TRUE(AdSystem::IsWatching());
    AnswerVideo(R"({"videoResult":1})");
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"display", "complete:1:Screen:ShowVideo"}));
    EXPECT_EQ(CallsOf("showVideo"), 1u);
    EXPECT_FALSE(AdSystem::IsWatching());
}

// The pending request must be cleared before its completion is announced, or the one made inside
// the handler would be ignored. The result "0" and the text that is not JSON both end as
// complete:0, first for Screen, then for Other.
TEST_F(AdSystemTest, ACompletionHandlerMayAskForTheNextVideoAtOnce) {
    RunAsAndroid();
    PlaceOnRoot();
    screen.onComplete = [this] {
        screen.onComplete = nullptr;
        AdSystem::DisplayAdVideo(&other);
    };
    AdSystem::DisplayAdVideo(&screen);
    AnswerVideo(R"({"videoResult":"0"})");
    AnswerVideo("not json");
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"display", "complete:0:Screen:ShowVideo",
                                                        "display", "complete:0:Other:ShowVideo"}));
    EXPECT_EQ(CallsOf("showVideo"), 2u);
}

TEST_F(AdSystemTest, TheFacadeOnAReloadedRootObjectDoesNotTakeTheAnswer) {
    RunAsAndroid();
    PlaceOnRoot();
    AdSystem::DisplayAdVideo(&screen);
    // The next load's copy of the root object wakes and goes, as the root component makes it.
    Engine::GameObject& copy = Engine::GameObject::Create("Game");
    copy.AddComponent<AdsSystem>();
    copy.AddComponent<AdSystem>();
    // The copy goes before the answer comes; had it cleared or taken over the pending request, the
    // last entry would not name Screen.
    Engine::Destroy(copy);
    Step();
    AnswerVideo(R"({"videoResult":1})");
    EXPECT_EQ(screen.journal.back(), "complete:1:Screen:ShowVideo");
}

TEST_F(AdSystemTest, SwitchedOffNoVideoIsReadyAndInterstitialsOnlyLog) {
    RunAsAndroid();
    Engine::GameObject& root = Engine::GameObject::Create("Game");
    // Kept inactive until IsOpen is false, so the facade wakes already switched off.
    root.SetActive(false);
    root.AddComponent<AdsSystem>().IsOpen = false;
    root.AddComponent<AdSystem>();
    root.SetActive(true);
    Step();
    java->ClearCalls();
    EXPECT_FALSE(AdSystem::IsReadyAdVideo());
    EXPECT_TRUE(AdSystem::IsReadySkippableVideo());
    AdSystem::DisplayAdSkippableVideo();
    EXPECT_EQ(log->Count(Engine::LogLevel::Info, "播放插屏"), 1);
    EXPECT_TRUE(java->Calls().empty());
}

// One interstitial reads the flag twice, so caching or dropping a check changes the count.
TEST_F(AdSystemTest, OnAndroidAnInterstitialAsksTheFlagTwiceThenShows) {
    RunAsAndroid();
    PlaceOnRoot();
    AdSystem::DisplayAdSkippableVideo();
    EXPECT_EQ(CallsOf("getIntersFlag"), 2u);
    EXPECT_EQ(CallsOf("showInters"), 1u);
    EXPECT_TRUE(screen.journal.empty());
}

}  // namespace
