/*
 * Polls for key releases in Update and hands each one to the advert or audio systems. Awake
 * subscribes the component to video results, which reach HandleEvent as events and not as a return
 * value of the call that asked for the video.
 */
#include "game/phone/AdDebugKeys.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyInput.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/audio/AudioSystem.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {
namespace {

using Engine::KeyCode;
using Engine::KeyInput;

}  // namespace

void AdDebugKeys::Awake() {
    NotificationSystem::Subscribe(this);
    Engine::Log::Info(
        "Debug keys: I interstitial, V rewarded video, B banner, R rating, H vibration, "
        "Escape back");
}

void AdDebugKeys::Update() {
    if (KeyInput::GetKeyUp(KeyCode::I)) AdSystem::DisplayAdSkippableVideo();
    if (KeyInput::GetKeyUp(KeyCode::V)) {
        if (AdSystem::IsReadyAdVideo())
            AdSystem::DisplayAdVideo(this);
        else
            Engine::Log::Info("Debug keys: no rewarded video is ready");
    }
    if (KeyInput::GetKeyUp(KeyCode::B)) {
        // Starts false, so the first release passes true and the next one false.
        _banner = !_banner;
        Ad::AdsSystem::GetInstance().OnBannerClick(_banner);
    }
    if (KeyInput::GetKeyUp(KeyCode::R)) Ad::AdsSystem::GetInstance().Evaluation();
    if (KeyInput::GetKeyUp(KeyCode::H)) AudioSystem::Vibrate(true);
}

void AdDebugKeys::HandleEvent(const VideoAdCompleteEvent& p_event) {
    // The sender is the object given to DisplayAdVideo, so results of videos that other objects
    // asked for are passed over.
    if (p_event.m_sender.Get() != this) return;
    Engine::Log::Info(p_event.m_complete ? "Debug keys: rewarded video earned its reward"
                                         : "Debug keys: rewarded video earned nothing");
}

}  // namespace Tarvo
