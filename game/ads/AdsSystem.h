#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/CallBackStatus.h"

namespace Tarvo::Ad {

/// The game's one door to the publisher SDK's adverts: readiness of interstitials, rewarded
/// videos and rating prompts, the requests themselves, the banner, and the back key passed on
/// as an exit request. The SDK is called only on Android; elsewhere readiness is drawn at
/// random and nothing is shown. Every step is logged. Main thread only.
class AdsSystem : public Engine::Component {
public:
    /// Dispatcher keys of the default `EventManagerQex`.
    static constexpr const char* VIDEO_INFO = "VIDEO_INFO";
    static constexpr const char* EVALUATION = "evaluation";

    template <class V>
    void Fields(V& v) {
        v("IsOpen", IsOpen);
    }

    /// The component in use: the one found in the loaded scenes, or one made on a new object
    /// "AdsSystem" that survives scene loads.
    static AdsSystem& GetInstance();

    /// Master switch: when false every request is ignored and, on Android, every flag is false.
    bool IsOpen = true;
    /// The caller's callback for the pending rewarded video.
    std::function<void(const std::string&)> Callback;
    /// Requests refused by their flag since this component was made; only logged.
    int InterFailCount = 0;
    int videoFailCount = 0;
    /// -1 until the first refused rating request, 1 afterwards.
    int RateFlag = -1;

    bool IsInterFlag() const;
    bool IsVideoFlag() const;
    bool IsRateFlag() const;

    /// Makes sure the SDK has a receiver and routes its video answers to `VideoDelegate` of the
    /// component in use.
    void InitAdsSystem();
    /// Shows an interstitial if its flag allows; the level is not used.
    void ShowInter(int _level);
    /// Requests a rewarded video; `_callback` (when given) replaces the pending one and hears
    /// "SUCCEED", "FAILURE" or an empty text when the SDK answers. The flag is not asked.
    void ShowVideo(std::function<void(const std::string&)> _callback);
    /// Requests a rewarded video if its flag allows, recording the outcome.
    void ShowVideo();
    /// The SDK's answer for the last rewarded video.
    void VideoDelegate(CallBackStatus status);
    /// Announces under `EVALUATION` whether a rating prompt may be shown.
    void ShowRate();
    void Evaluation();
    void OnBannerClick(bool isOn);
    void QEXSDKLog(const std::string& _str);

    /// The preferences "InterFlag" and "VideoFlag": 1 after an allowed request, -1 after a
    /// refused one, -1 when never written.
    static void SetInterFlag(int _flag);
    static int GetInterFlag();
    static void SetVideoFlag(int _flag);
    static int GetVideoFlag();

    /// Seconds from 1 January 1997 to now, both in local time, with their fraction, as the
    /// device's language writes numbers.
    static std::string GetTimeStampSeconds();

    void Awake() override;
    /// The back key: late in the frame, after the screens that close on it have taken it.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<AdsSystem> Instance;
};

}  // namespace Tarvo::Ad
