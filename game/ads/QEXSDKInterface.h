#pragma once

#include <functional>
#include <string>

#include "game/ads/CallBackStatus.h"

namespace Tarvo {

/// The publisher SDK's operations, with one instance per running engine and the two slots
/// through which its answers reach the game. On Android (and the simulated Android of
/// android-sim) the instance calls the activity's Java methods; elsewhere no SDK exists, and
/// the instance's operations do nothing and its queries answer false.
class QEXSDKInterface {
public:
    using VideoHandler = std::function<void(CallBackStatus status)>;
    using GetGiftInfo =
        std::function<void(int propNumber, const std::string& msg, const std::string& type)>;

    virtual ~QEXSDKInterface() = default;

    /// The engine's instance, made on first use for the platform the application runs as.
    static QEXSDKInterface& Instance();

    /// Called with the outcome of each rewarded video; set by the ad facade.
    VideoHandler OnVideoCallBack;
    /// Called with the content of a gift; nothing in the game sets it.
    GetGiftInfo OnGetGiftInfo;

    /// Makes sure the SDK's answers have a receiver. No Java call: the SDK initialises itself
    /// and reports with "OnInitSuc".
    virtual void Init();
    virtual void Login() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowInters() = 0;
    virtual void ShowSplash() = 0;
    virtual void ShowVideo() = 0;
    virtual void HideBanner() = 0;
    virtual bool GetIntersFlag() = 0;
    virtual bool GetSplashFlag() = 0;
    virtual bool GetVideoFlag() = 0;
    virtual bool IsSupportExit() = 0;
    virtual bool SDKExit() = 0;
    virtual void Evaluation() = 0;
    virtual bool GetRateFlag() = 0;
    virtual void ExchangeGift(const std::string& code) = 0;
    virtual bool GetElectFlag() = 0;
    virtual void ShowElect(const std::string& type) = 0;
    virtual void ShowElectGif(float x, float y) = 0;
    virtual void StartLevel(const std::string& num) = 0;
    virtual void FinishLevel(const std::string& num) = 0;
    virtual void FailLevel(const std::string& num) = 0;
    virtual void NativeLog(const std::string& str) = 0;
};

}  // namespace Tarvo
