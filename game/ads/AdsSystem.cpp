/*
 * Stands between the game and the advertising SDK: requests are checked against IsOpen and the
 * platform, passed to the SDK on Android and answered locally or only logged elsewhere. A video's
 * outcome returns through VideoDelegate, which tells the event manager and then the one stored
 * callback. Instance names the component in use, and GetInstance finds or makes one when it is
 * empty. Outcomes of attempts are also kept in preferences and in failure counters.
 */
#include "game/ads/AdsSystem.h"

#include <fmt/format.h>
#include <chrono>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Prefs.h"
#include "game/ads/EventManagerQex.h"
#include "game/ads/QEXSDKInterface.h"

namespace Tarvo::Ad {
namespace {

constexpr const char* kInterFlag = "InterFlag";
constexpr const char* kVideoFlag = "VideoFlag";

// Languages whose numbers take a decimal comma.
bool DecimalComma(const std::string& p_language) {
    // Leaves the language part alone: "pt-BR" gives "pt". A plain "de" has no separator, so the
    // search returns npos and substr keeps the whole string.
    const std::string code = p_language.substr(0, p_language.find_first_of("_-"));
    for (const char* comma : {"fr", "de", "es", "pt", "ru", "tr", "it", "nl", "pl", "id", "vi"})
        if (code == comma) return true;
    return false;
}

}  // namespace

// Tries the cheapest source first: the remembered component, then any live one in the engine, then
// a new one on the object named "AdsSystem", which is created if absent. Only a component made
// here has its object marked to survive scene loads; one found is used as it stands.
AdsSystem& AdsSystem::GetInstance() {
    if (AdsSystem* live = Instance.Get()) return *live;
    const std::vector<AdsSystem*> found = Engine::Runtime::Current().FindObjectsOfType<AdsSystem>();
    if (!found.empty()) {
        Instance = found.front();
        return *found.front();
    }
    Engine::GameObject* object = Engine::GameObject::Find("AdsSystem");
    if (!object) object = &Engine::GameObject::Create("AdsSystem");
    AdsSystem& made = object->AddComponent<AdsSystem>();
    Instance = &made;
    Engine::SceneManager::DontDestroyOnLoad(*object);
    return made;
}

// Off Android each call draws a new random number, so two calls in a row may disagree; keep the
// result where one decision must hold.
bool AdsSystem::IsInterFlag() const {
    if (!Engine::Application::OnAndroid()) return Engine::Random::Value() <= 0.5f;
    return IsOpen && QEXSDKInterface::Instance().GetIntersFlag();
}

bool AdsSystem::IsVideoFlag() const {
    if (!Engine::Application::OnAndroid()) return true;
    return IsOpen && QEXSDKInterface::Instance().GetVideoFlag();
}

bool AdsSystem::IsRateFlag() const {
    if (!Engine::Application::OnAndroid()) return Engine::Random::Value() < 0.5f;
    return IsOpen && QEXSDKInterface::Instance().GetRateFlag();
}

// Runs from Awake while ads are open and also from AdSystem::Start on Android, so it has to bear
// being called more than once.
void AdsSystem::InitAdsSystem() {
    QEXSDKLog("InitAds...");
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();
    sdk.Init();
    // The answer goes to the component in use, which holds the pending callback: a copy that
    // woke on a reloaded scene's root object, about to be destroyed with it, must not take it.
    sdk.OnVideoCallBack = [](CallBackStatus status) { GetInstance().VideoDelegate(status); };
}

// The argument is ignored. The stored flag tells how the last attempt went: 1 when an interstitial
// was ready, -1 when not.
void AdsSystem::ShowInter(int) {
    if (!IsOpen) return;
    if (IsInterFlag()) {
        SetInterFlag(1);
        QEXSDKLog("show inter success");
        if (Engine::Application::OnAndroid()) QEXSDKInterface::Instance().ShowInters();
    } else {
        SetInterFlag(-1);
        ++InterFailCount;
        QEXSDKLog(fmt::format("show inter fail，count：{}", InterFailCount));
    }
}

// Unlike the overload without arguments, this one neither asks IsVideoFlag nor records the
// attempt. The callback is stored before the SDK is called, so an answer that arrives during that
// call already finds it. An empty callback leaves the stored one in place.
void AdsSystem::ShowVideo(std::function<void(const std::string&)> _callback) {
    if (!IsOpen) return;
    if (_callback) Callback = std::move(_callback);
    if (Engine::Application::OnAndroid()) QEXSDKInterface::Instance().ShowVideo();
}

void AdsSystem::ShowVideo() {
    if (!IsOpen) return;
    if (IsVideoFlag()) {
        SetVideoFlag(1);
        QEXSDKLog("show video success");
        if (Engine::Application::OnAndroid()) QEXSDKInterface::Instance().ShowVideo();
    } else {
        SetVideoFlag(-1);
        ++videoFailCount;
        QEXSDKLog(fmt::format("show video fail, count: {}", videoFailCount));
    }
}

void AdsSystem::VideoDelegate(CallBackStatus status) {
    const std::string result(CallBackStatusName(status));
    // A status without a name is logged as its number, but the event and the callback still get
    // the empty string. AdSystem compares the result with "SUCCEED", so it reports such a status
    // as not completed.
    QEXSDKLog(result.empty() ? std::to_string(int(status)) : result);
    EventManagerQex::Instance().DispatchEvent(VIDEO_INFO, result);
    // Cleared before the call: the callback may ask for the next video at once.
    std::function<void(const std::string&)> callback = std::exchange(Callback, nullptr);
    if (callback) callback(result);
}

// While ads are open, listeners of EVALUATION get an answer either way, true or false. RateFlag
// only picks the log message: the first failure finds -1 and sets it to 1, and nothing here sets
// it back, so later failures log the other text.
void AdsSystem::ShowRate() {
    if (!IsOpen) return;
    if (IsRateFlag()) {
        EventManagerQex::Instance().DispatchEvent(EVALUATION, true);
        return;
    }
    if (RateFlag == -1) {
        RateFlag = 1;
        QEXSDKLog("第一次调用评价失败");
    } else {
        QEXSDKLog("第两次调用评价失败");
    }
    EventManagerQex::Instance().DispatchEvent(EVALUATION, false);
}

void AdsSystem::Evaluation() {
    if (!IsOpen) return;
    QEXSDKLog("Evaluation SUCCEED");
    if (Engine::Application::OnAndroid())
        QEXSDKInterface::Instance().Evaluation();
    else
        QEXSDKLog("Call Evaluation");
}

// Depends on the platform alone; IsOpen is not consulted, so a banner can also be hidden while ads
// are closed.
void AdsSystem::OnBannerClick(bool isOn) {
    if (!Engine::Application::OnAndroid()) return;
    if (isOn)
        QEXSDKInterface::Instance().ShowBanner();
    else
        QEXSDKInterface::Instance().HideBanner();
}

void AdsSystem::QEXSDKLog(const std::string& _str) {
    Engine::Log::Info(_str);
}

void AdsSystem::SetInterFlag(int _flag) {
    Engine::Prefs::SetInt(kInterFlag, _flag);
}
int AdsSystem::GetInterFlag() {
    // The default equals the value stored after a failed attempt, so "never tried" and "last try
    // failed" read the same.
    return Engine::Prefs::GetInt(kInterFlag, -1);
}
void AdsSystem::SetVideoFlag(int _flag) {
    Engine::Prefs::SetInt(kVideoFlag, _flag);
}
int AdsSystem::GetVideoFlag() {
    return Engine::Prefs::GetInt(kVideoFlag, -1);
}

std::string AdsSystem::GetTimeStampSeconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Both ends in local wall-clock time: 1 January 1997, 00:00, is 852076800 s after the
    // epoch on the wall clock, and now is the epoch time plus the zone's current offset.
    constexpr double kEpoch1997 = 852076800.0;
    // Built from now rather than from the whole seconds, which keeps the fraction. In a zone one
    // hour ahead, 90.5 s into 1997 is 852073290.5 on the epoch clock; adding 3600 and taking off
    // the constant gives 90.5, written "90,5" for a language such as "de".
    const double wall = duration<double>(now.time_since_epoch()).count() + double(local.tm_gmtoff);
    std::string text = fmt::format("{}", wall - kEpoch1997);
    if (DecimalComma(Engine::Application::SystemLanguage()))
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

void AdsSystem::Awake() {
    if (IsOpen) InitAdsSystem();
}

void AdsSystem::LateUpdate() {
    if (Engine::KeyInput::GetKeyUp(Engine::KeyCode::Escape)) QEXSDKInterface::Instance().SDKExit();
}

// Only the component in use clears the reference, so destroying a duplicate leaves the live one,
// and its pending callback, reachable.
void AdsSystem::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace Tarvo::Ad
