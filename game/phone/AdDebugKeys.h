#pragma once

#include "engine/core/Component.h"
#include "game/messaging/Handles.h"
#include "game/messaging/VideoAdCompleteEvent.h"

namespace Tarvo {

/// Keys that ask for adverts the way the screens do, so every advert flow can be seen before
/// a screen asks for it: I an interstitial, V a rewarded video, B the banner on and off, R the
/// rating flow, H a vibration through the sound facade. Logs each rewarded video's outcome.
class AdDebugKeys : public Engine::Component, public Handles<VideoAdCompleteEvent> {
public:
    void Awake() override;
    void Update() override;
    void HandleEvent(const VideoAdCompleteEvent& p_event);

private:
    bool _banner = false;
};

}  // namespace Tarvo
