#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// What the screens ask for adverts through: a rewarded video, whose outcome comes back as a
/// `VideoAdCompleteEvent` on the bus, and fire-and-forget interstitials ("skippable videos").
/// One rewarded video at a time: requests made while one is pending are ignored. Off Android
/// there is no video: the request is earned, published before it returns. Main thread only.
class AdSystem : public Engine::Component {
public:
    static bool IsWatching();
    /// The publisher facade's video flag: the SDK's answer on Android, always true elsewhere.
    static bool IsReadyAdVideo();
    static bool IsReadySkippableVideo() { return true; }
    /// Interstitials are loaded by the publisher SDK itself: nothing to ask for.
    static void LoadSkippableVideo() {}
    static void DisplayAdSkippableVideo();
    /// Publishes `VideoAdDisplayEvent`, then asks for the video; its outcome comes as one
    /// `VideoAdCompleteEvent` naming `p_sender`. Ignored while a video is pending.
    static void DisplayAdVideo(Engine::Ref<Engine::Object> p_sender);

    /// The first to start while none is live becomes the one in use and, on Android,
    /// initialises the publisher facade.
    void Start() override;
};

}  // namespace Tarvo
