/*
 * Turns vibration requests into Java calls on Android's vibrator. OnEnable fills a set of handles
 * kept with the running engine and the static operations read them back, so a component has to be
 * enabled before they have an effect. Each create operation picks its path by API level: from 26
 * on through CreateVibrationEffect, below that through OldVibrate. Both paths get the vibrator
 * from Vibrator(), whose null turns the request into nothing, and make their Java calls inside
 * Guarded.
 */
#include "game/audio/Vibration.h"

#include <optional>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/AndroidJavaObject.h"
#include "engine/platform/android/JavaException.h"

namespace Tarvo {
namespace {

constexpr int kEffectsApiLevel = 26;
constexpr const char* kEffectClass = "android.os.VibrationEffect";

// The handles of the last enabled component; one set per running engine.
struct Handles {
    std::optional<Engine::AndroidJavaClass> playerClass;
    Engine::AndroidJavaObject currentActivity;
    Engine::AndroidJavaObject vibrator;
    std::optional<Engine::AndroidJavaClass> vibrationEffectClass;
    int defaultAmplitude = 0;
};

Handles& State() {
    return Engine::Runtime::Current().Extension<Handles>();
}

// The vibrator, when a vibration can be asked for at all.
const Engine::AndroidJavaObject* Vibrator() {
    if (!Engine::Application::OnAndroid()) return nullptr;
    const Handles& handles = State();
    // The handle stays empty until a lookup in OnEnable succeeds; null spares callers a call on an
    // empty object.
    return handles.vibrator ? &handles.vibrator : nullptr;
}

// Runs a Java call; a Java exception is logged and gives the result type's zero.
template <class F>
auto Guarded(const char* what, F&& call) -> std::invoke_result_t<F> {
    try {
        return call();
    } catch (const Engine::JavaException& error) {
        Engine::Log::Error(fmt::format("Vibration: {} failed: {}", what, error.what()));
        // A failed bool query thus answers false and a failed API level reads 0. For void calls
        // the branch is compiled out, as they have no value to return.
        if constexpr (!std::is_void_v<std::invoke_result_t<F>>) return {};
    }
}

}  // namespace

void Vibration::OnEnable() {
    if (!Engine::Application::OnAndroid()) return;
    Guarded("looking up the vibrator", [] {
        Handles& handles = State();
        // The steps build on each other: the class gives the activity, the activity gives the
        // vibrator. An exception in one skips the rest, while handles already assigned stay.
        handles.playerClass.emplace(Engine::AndroidBridge::kPlayerClass);
        handles.currentActivity =
            handles.playerClass->GetStatic<Engine::AndroidJavaObject>("currentActivity");
        handles.vibrator =
            handles.currentActivity.Call<Engine::AndroidJavaObject>("getSystemService", "vibrator");
        // Comes after the vibrator, so that a failure here still leaves HasVibrator and Cancel
        // working.
        if (getSDKInt() >= kEffectsApiLevel) {
            handles.vibrationEffectClass.emplace(kEffectClass);
            handles.defaultAmplitude =
                handles.vibrationEffectClass->GetStatic<int32_t>("DEFAULT_AMPLITUDE");
        }
    });
}

void Vibration::CreateOneShot(int64_t p_milliseconds) {
    // Off Android the level is 0, so the request takes the old path and ends at the null vibrator.
    if (getSDKInt() >= kEffectsApiLevel)
        CreateOneShot(p_milliseconds, State().defaultAmplitude);
    else
        OldVibrate(p_milliseconds);
}

void Vibration::CreateOneShot(int64_t p_milliseconds, int p_amplitude) {
    // Below 26 the amplitude is dropped: for 200 ms at 80 the old call gets only the 200.
    if (getSDKInt() >= kEffectsApiLevel)
        CreateVibrationEffect("createOneShot", {p_milliseconds, int32_t(p_amplitude)});
    else
        OldVibrate(p_milliseconds);
}

void Vibration::CreateWaveform(const std::vector<int64_t>& p_timings, int p_repeat) {
    if (getSDKInt() >= kEffectsApiLevel)
        CreateVibrationEffect("createWaveform", {p_timings, int32_t(p_repeat)});
    else
        OldVibrate(p_timings, p_repeat);
}

void Vibration::CreateWaveform(const std::vector<int64_t>& p_timings,
                               const std::vector<int>& p_amplitudes, int p_repeat) {
    // The amplitudes are copied into 32-bit elements, the width of a Java int, while the timings
    // stay 64-bit like a Java long. The old path leaves the amplitudes out.
    if (getSDKInt() >= kEffectsApiLevel)
        CreateVibrationEffect(
            "createWaveform",
            {p_timings, std::vector<int32_t>(p_amplitudes.begin(), p_amplitudes.end()),
             int32_t(p_repeat)});
    else
        OldVibrate(p_timings, p_repeat);
}

void Vibration::CreateVibrationEffect(const std::string& p_function,
                                      const std::vector<Engine::JavaValue>& p_args) {
    const Engine::AndroidJavaObject* vibrator = Vibrator();
    const Handles& handles = State();
    // The effect class can be absent while the vibrator is there, when its own lookup threw, so
    // both are tested.
    if (!vibrator || !handles.vibrationEffectClass) return;
    Guarded(p_function.c_str(), [&] {
        // Making the effect and playing it share one guarded call: if the first throws, the second
        // is skipped.
        const auto effect = handles.vibrationEffectClass->CallStaticWith<Engine::AndroidJavaObject>(
            p_function, p_args);
        vibrator->Call("vibrate", effect);
    });
}

void Vibration::OldVibrate(int64_t p_milliseconds) {
    if (const Engine::AndroidJavaObject* vibrator = Vibrator())
        Guarded("vibrate", [&] { vibrator->Call("vibrate", p_milliseconds); });
}

void Vibration::OldVibrate(const std::vector<int64_t>& p_pattern, int p_repeat) {
    if (const Engine::AndroidJavaObject* vibrator = Vibrator())
        Guarded("vibrate", [&] { vibrator->Call("vibrate", p_pattern, p_repeat); });
}

bool Vibration::HasAmplituideControl() {
    // The Java method exists only from API level 26, so older devices are answered without asking.
    if (getSDKInt() < kEffectsApiLevel) return false;
    const Engine::AndroidJavaObject* vibrator = Vibrator();
    return vibrator && Guarded("hasAmplitudeControl",
                               [&] { return vibrator->Call<bool>("hasAmplitudeControl"); });
}

bool Vibration::HasVibrator() {
    const Engine::AndroidJavaObject* vibrator = Vibrator();
    return vibrator && Guarded("hasVibrator", [&] { return vibrator->Call<bool>("hasVibrator"); });
}

void Vibration::Cancel() {
    if (const Engine::AndroidJavaObject* vibrator = Vibrator())
        Guarded("cancel", [&] { vibrator->Call("cancel"); });
}

int Vibration::getSDKInt() {
    if (!Engine::Application::OnAndroid()) return 0;
    return Guarded("reading the API level", [] {
        // The class handle goes at the end of the statement.
        return int(
            Engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"));
    });
}

}  // namespace Tarvo
