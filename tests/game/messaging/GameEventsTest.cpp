/*
 * Sends one record of each handled type through the NotificationSystem to a single component and
 * compares the handler calls with an expected list. Each handler adds one line, and several add
 * the fields they read, so a record that reaches the wrong overload, or whose fields are swapped
 * or lost, changes the list. The subscription has to come before the first Publish, and the order
 * of the Publish calls fixes the order of the expected lines.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/messaging/AudioMuteEvent.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/DialogPopupEvent.h"
#include "game/messaging/DisplayAdEvent.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/KillEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/RateUsPopupEvent.h"
#include "game/messaging/SelectSkinEvent.h"
#include "game/messaging/SkippableAdCompleteEvent.h"
#include "game/messaging/VibrationMuteEvent.h"
#include "game/messaging/VideoAdCompleteEvent.h"
#include "game/messaging/VideoAdDisplayEvent.h"
#include "game/messaging/WatchAdEvent.h"
#include "support/EngineTest.h"

namespace {

using namespace Tarvo;

// Handles every record of the game and notes which handler ran, with the fields it read.
class Everything
    : public Engine::Component,
      public Handles<AudioMuteEvent, VibrationMuteEvent, DestroyLineEvent,
                     DestroyableCountUpdateEvent, KillEvent, EndLevelEvent, SelectSkinEvent,
                     DialogPopupEvent, VideoAdDisplayEvent, VideoAdCompleteEvent,
                     SkippableAdCompleteEvent, DisplayAdEvent, WatchAdEvent, RateUsPopupEvent> {
public:
    // Lines in order of arrival. The test reads them right after the last Publish, with no frame
    // step between, so delivery has to happen inside Publish itself.
    std::vector<std::string> seen;
    void HandleEvent(const AudioMuteEvent&) { seen.push_back("AudioMute"); }
    void HandleEvent(const VibrationMuteEvent&) { seen.push_back("VibrationMute"); }
    void HandleEvent(const DestroyLineEvent& e) {
        seen.push_back("DestroyLine " + std::to_string(e.m_type));
    }
    void HandleEvent(const DestroyableCountUpdateEvent&) { seen.push_back("DestroyableCount"); }
    void HandleEvent(const KillEvent&) { seen.push_back("Kill"); }
    void HandleEvent(const EndLevelEvent&) { seen.push_back("EndLevel"); }
    void HandleEvent(const SelectSkinEvent&) { seen.push_back("SelectSkin"); }
    void HandleEvent(const DialogPopupEvent& e) {
        // The std::string at the front is needed, since two char pointers cannot be joined with +.
        // A record built with true and the object named Popup gives "DialogPopup ok Popup".
        seen.push_back(std::string("DialogPopup ") + (e.m_ok ? "ok " : "no ") + Sender(e.m_sender));
    }
    void HandleEvent(const VideoAdDisplayEvent&) { seen.push_back("VideoAdDisplay"); }
    void HandleEvent(const VideoAdCompleteEvent& e) {
        // All three fields go into one line: false, the object Popup and "publisher" give
        // "VideoAdComplete failed Popup publisher".
        seen.push_back(std::string("VideoAdComplete ") + (e.m_complete ? "done " : "failed ") +
                       Sender(e.m_sender) + " " + e.m_sourceAd);
    }
    void HandleEvent(const SkippableAdCompleteEvent&) { seen.push_back("SkippableAdComplete"); }
    void HandleEvent(const DisplayAdEvent&) { seen.push_back("DisplayAd"); }
    void HandleEvent(const WatchAdEvent&) { seen.push_back("WatchAd"); }
    void HandleEvent(const RateUsPopupEvent& e) {
        seen.push_back(std::string("RateUsPopup ") + (e.m_rate ? "rate " : "later ") +
                       Sender(e.m_sender));
    }

private:
    static std::string Sender(const Engine::Ref<Engine::Object>& sender) {
        // The reference is tested before Name() is called through it, because a record may be
        // built without a sender, as the RateUsPopupEvent in the test is with nullptr.
        return sender ? sender->Name() : "(none)";
    }
};

using GameEventsTest = EngineTest;

TEST_F(GameEventsTest, EachRecordReachesOnlyItsOwnHandlerWithTheFieldsItWasBuiltWith) {
    Everything& everything = Engine::GameObject::Create("Everything").AddComponent<Everything>();
    NotificationSystem::Subscribe(everything);
    Engine::GameObject& sender = Engine::GameObject::Create("Popup");

    NotificationSystem::Publish(AudioMuteEvent{});
    NotificationSystem::Publish(VibrationMuteEvent{});
    NotificationSystem::Publish(DestroyLineEvent(1));
    NotificationSystem::Publish(DestroyableCountUpdateEvent{});
    NotificationSystem::Publish(KillEvent{});
    NotificationSystem::Publish(EndLevelEvent{});
    NotificationSystem::Publish(SelectSkinEvent{});
    NotificationSystem::Publish(DialogPopupEvent(true, &sender));
    NotificationSystem::Publish(VideoAdDisplayEvent{});
    NotificationSystem::Publish(VideoAdCompleteEvent(false, &sender, "publisher"));
    NotificationSystem::Publish(SkippableAdCompleteEvent{});
    NotificationSystem::Publish(DisplayAdEvent{});
    NotificationSystem::Publish(WatchAdEvent{});
    NotificationSystem::Publish(RateUsPopupEvent(true, nullptr));

    // Whole vectors are compared, so a record delivered twice, to a second handler or not at all
    // fails the test just as a wrong field does.
    EXPECT_EQ(everything.seen,
              (std::vector<std::string>{
                  "AudioMute", "VibrationMute", "DestroyLine 1", "DestroyableCount", "Kill",
                  "EndLevel", "SelectSkin", "DialogPopup ok Popup", "VideoAdDisplay",
                  "VideoAdComplete failed Popup publisher", "SkippableAdComplete", "DisplayAd",
                  "WatchAd", "RateUsPopup rate (none)"}));
}

}  // namespace
