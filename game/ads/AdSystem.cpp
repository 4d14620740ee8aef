#include "game/ads/AdSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/AdsSystem.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/VideoAdCompleteEvent.h"
#include "game/messaging/VideoAdDisplayEvent.h"

namespace Tarvo {
namespace {

constexpr const char* kSourceAd = "ShowVideo";

// Process-wide in the game; kept by the running engine so each engine starts idle.
struct VideoState {
    bool _watching = false;
    Engine::Ref<AdSystem> _instance;
    /// Who asked for the pending video. Kept here rather than on the instance, so a request
    /// made before any `AdSystem` started still reports to its sender.
    Engine::Ref<Engine::Object> _sender;
};

VideoState& State() {
    return Engine::Runtime::Current().Extension<VideoState>();
}

void Complete(bool p_complete) {
    VideoState& state = State();
    state._watching = false;
    NotificationSystem::Publish(VideoAdCompleteEvent(p_complete, state._sender, kSourceAd));
}

}  // namespace

bool AdSystem::IsWatching() {
    return State()._watching;
}

bool AdSystem::IsReadyAdVideo() {
    return Ad::AdsSystem::GetInstance().IsVideoFlag();
}

void AdSystem::DisplayAdSkippableVideo() {
    Engine::Log::Info("播放插屏");
    if (Ad::AdsSystem::GetInstance().IsInterFlag()) Ad::AdsSystem::GetInstance().ShowInter(0);
}

void AdSystem::DisplayAdVideo(Engine::Ref<Engine::Object> p_sender) {
    VideoState& state = State();
    if (state._watching) return;
    state._sender = p_sender;
    NotificationSystem::Publish(VideoAdDisplayEvent());
    state._watching = true;
    if (Engine::Application::OnAndroid()) {
        Ad::AdsSystem::GetInstance().ShowVideo(
            [](const std::string& result) { Complete(result == "SUCCEED"); });
        return;
    }
    // No video to watch here: the tap itself earns it, as the collection's unlocks are. A
    // failure drawn by chance would leave the offer standing with its countdown stopped and
    // nothing on screen to say why.
    Complete(true);
}

void AdSystem::Start() {
    VideoState& state = State();
    if (state._instance) return;
    state._instance = this;
    if (Engine::Application::OnAndroid()) Ad::AdsSystem::GetInstance().InitAdsSystem();
}

}  // namespace Tarvo
