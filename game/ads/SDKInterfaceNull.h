#pragma once

#include <string>

#include "game/ads/QEXSDKInterface.h"

namespace Tarvo {

/// The SDK where there is none (desktop, headless): every operation does nothing and every
/// query answers false, so callers work unchanged and nothing is logged.
class SDKInterfaceNull final : public QEXSDKInterface {
public:
    void Login() override {}
    void ShowBanner() override {}
    void ShowInters() override {}
    void ShowSplash() override {}
    void ShowVideo() override {}
    void HideBanner() override {}
    bool GetIntersFlag() override { return false; }
    bool GetSplashFlag() override { return false; }
    bool GetVideoFlag() override { return false; }
    bool IsSupportExit() override { return false; }
    bool SDKExit() override { return false; }
    void Evaluation() override {}
    bool GetRateFlag() override { return false; }
    void ExchangeGift(const std::string&) override {}
    bool GetElectFlag() override { return false; }
    void ShowElect(const std::string&) override {}
    void ShowElectGif(float, float) override {}
    void StartLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void NativeLog(const std::string&) override {}
};

}  // namespace Tarvo
