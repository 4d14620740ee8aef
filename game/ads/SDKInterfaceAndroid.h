#pragma once

#include <string>
#include <string_view>

#include "engine/platform/android/AndroidJavaObject.h"
#include "game/ads/QEXSDKInterface.h"

namespace Tarvo {

/// The SDK on Android: each operation calls the running activity's Java method of its name
/// through the Android bridge. No failure leaves it: a missing activity, method or a Java
/// exception is logged at error level, and a query then answers false.
class SDKInterfaceAndroid final : public QEXSDKInterface {
public:
    /// Reads the activity from the engine's player class; a failure is logged and leaves none.
    SDKInterfaceAndroid();

    void Login() override;
    void ShowBanner() override;
    void ShowInters() override;
    void ShowSplash() override;
    void ShowVideo() override;
    void HideBanner() override;
    bool GetIntersFlag() override;
    bool GetSplashFlag() override;
    bool GetVideoFlag() override;
    bool IsSupportExit() override;
    /// Calls "exit" and answers true, whether or not the call worked.
    bool SDKExit() override;
    void Evaluation() override;
    bool GetRateFlag() override;
    void ExchangeGift(const std::string& code) override;
    bool GetElectFlag() override;
    void ShowElect(const std::string& type) override;
    void ShowElectGif(float x, float y) override;
    void StartLevel(const std::string& num) override;
    void FinishLevel(const std::string& num) override;
    void FailLevel(const std::string& num) override;
    void NativeLog(const std::string& str) override;

private:
    template <class R, class... Args>
    R SDKCall(std::string_view method, const Args&... args);

    /// The running activity; null when it could not be read.
    Engine::AndroidJavaObject jo;
};

}  // namespace Tarvo
