/*
 * Forwards each SDK operation to a Java method of the current activity. The constructor fetches
 * that activity once, and the operations all go through `SDKCall`, which turns a failure into a
 * log line and a default result. Callers therefore cannot tell a query that failed from one that
 * Java answered with false.
 */
#include "game/ads/SDKInterfaceAndroid.h"

#include <fmt/format.h>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"

namespace Tarvo {

SDKInterfaceAndroid::SDKInterfaceAndroid() {
    try {
        Engine::AndroidJavaClass player(Engine::AndroidBridge::kPlayerClass);
        // If this throws, `jo` stays null and the object is still usable: each later call logs its
        // own failure.
        jo = player.GetStatic<Engine::AndroidJavaObject>("currentActivity");
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("SDK: no activity to call: {}", e.what()));
    }
}

// `R` is void or bool; a failed call answers false.
template <class R, class... Args>
R SDKInterfaceAndroid::SDKCall(std::string_view method, const Args&... args) {
    try {
        // Thrown only to reach the handler below, so a missing activity is logged with the
        // method's name like a failed Java call.
        if (!jo)
            throw Engine::JavaException("java.lang.NullPointerException",
                                        "there is no activity to call");
        return jo.Call<R>(method, args...);
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("SDK: {} failed: {}", method, e.what()));
    }
    // Reached only after a failure. R{} is false for bool; the compile-time test drops the return
    // for void, where there is no value to give.
    if constexpr (!std::is_void_v<R>) return R{};
}

void SDKInterfaceAndroid::Login() {
    SDKCall<void>("login");
}
void SDKInterfaceAndroid::ShowBanner() {
    SDKCall<void>("showBanner");
}
void SDKInterfaceAndroid::ShowInters() {
    SDKCall<void>("showInters");
}
void SDKInterfaceAndroid::ShowSplash() {
    SDKCall<void>("showSplash");
}
void SDKInterfaceAndroid::ShowVideo() {
    SDKCall<void>("showVideo");
}
void SDKInterfaceAndroid::HideBanner() {
    SDKCall<void>("hideBanner");
}
bool SDKInterfaceAndroid::GetIntersFlag() {
    return SDKCall<bool>("getIntersFlag");
}
bool SDKInterfaceAndroid::GetSplashFlag() {
    return SDKCall<bool>("getSplashFlag");
}
bool SDKInterfaceAndroid::GetVideoFlag() {
    return SDKCall<bool>("getVideoFlag");
}
bool SDKInterfaceAndroid::IsSupportExit() {
    return SDKCall<bool>("isSupportExit");
}

// The true tells the caller that an SDK exists to take the exit request, unlike the null
// implementation's false; it says nothing about the call's success.
bool SDKInterfaceAndroid::SDKExit() {
    SDKCall<void>("exit");
    return true;
}

// The Java name differs from the C++ one here, so renaming either side must keep this text matched
// to the activity's method.
void SDKInterfaceAndroid::Evaluation() {
    SDKCall<void>("OnRate");
}
bool SDKInterfaceAndroid::GetRateFlag() {
    return SDKCall<bool>("getRateFlag");
}
void SDKInterfaceAndroid::ExchangeGift(const std::string& code) {
    SDKCall<void>("exchangeGift", code);
}
bool SDKInterfaceAndroid::GetElectFlag() {
    return SDKCall<bool>("getElectFlag");
}
void SDKInterfaceAndroid::ShowElect(const std::string& type) {
    SDKCall<void>("showElect", type);
}
// The two floats go to Java in this order, as separate arguments.
void SDKInterfaceAndroid::ShowElectGif(float x, float y) {
    SDKCall<void>("showElectGif", x, y);
}
void SDKInterfaceAndroid::StartLevel(const std::string& num) {
    SDKCall<void>("startLevel", num);
}
void SDKInterfaceAndroid::FinishLevel(const std::string& num) {
    SDKCall<void>("finishLevel", num);
}
void SDKInterfaceAndroid::FailLevel(const std::string& num) {
    SDKCall<void>("failLevel", num);
}
void SDKInterfaceAndroid::NativeLog(const std::string& str) {
    SDKCall<void>("nativeLog", str);
}

}  // namespace Tarvo
