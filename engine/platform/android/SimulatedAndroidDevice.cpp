/*
 * Fills a simulated Java runtime with what vibration code on Android looks up: the current
 * activity, its vibrator service, the SDK level and, from level 26, the effect class. The handlers
 * check argument types and throw NoSuchMethodError on a mismatch, so callers meet the overloads of
 * the chosen API level. An accepted vibrate or cancel does nothing more in its handler.
 */
#include "engine/platform/android/SimulatedAndroidDevice.h"

#include <string>

#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/JavaException.h"

namespace Engine {
namespace {

constexpr const char* kEffectClass = "android.os.VibrationEffect";

// Whether the arguments have exactly these Java types, in order.
template <class... Types>
bool Signature(std::span<const JavaValue> args) {
    // The sizes must match before the fold below indexes args, or it could read past the end.
    if (args.size() != sizeof...(Types)) return false;
    size_t i = 0;
    // The fold runs left to right and stops at the first mismatch, so i stays in step with the
    // types: for <int64_t, int32_t>, args[0] must be a long and args[1] an int.
    return (std::holds_alternative<Types>(args[i++]) && ...);
}

[[noreturn]] void NoSuchSignature(const std::string& method, std::span<const JavaValue> args) {
    std::string types;
    // The message lists the types that were passed, so vibrate called with an int32_t reports
    // "vibrate(int)".
    for (const JavaValue& arg : args) types += (types.empty() ? "" : ", ") + JavaTypeName(arg);
    throw JavaException("java.lang.NoSuchMethodError", method + "(" + types + ")");
}

JavaValue Void() {
    return {};
}

}  // namespace

SimulatedAndroidDevice::SimulatedAndroidDevice(SimulatedJavaRuntime& java, Settings settings)
    : m_activity(java.NewObject("org.tarvo.engine.GameActivity")),
      m_vibrator(java.NewObject("android.os.Vibrator")) {
    java.DefineClass(AndroidBridge::kPlayerClass).staticFields["currentActivity"] =
        JavaObjectHandle(m_activity);
    java.DefineClass("android.os.Build$VERSION").staticFields["SDK_INT"] = settings.apiLevel;

    m_activity->Define("getSystemService",
                       [vibrator = m_vibrator](std::span<const JavaValue> args) {
                           if (!Signature<std::string>(args))
                               NoSuchSignature("getSystemService", args);
                           if (std::get<std::string>(args[0]) == "vibrator")
                               return JavaValue(JavaObjectHandle(vibrator));
                           // An unknown service name gives null and not an exception, so callers
                           // have to check the result.
                           return JavaValue{};
                       });

    const int apiLevel = settings.apiLevel;
    // Level 25 accepts (long) and (long[], int); level 26 adds a single effect object. A duration
    // passed as int32_t matches none of these and throws, so callers must pass int64_t.
    m_vibrator->Define("vibrate", [apiLevel](std::span<const JavaValue> args) {
        if (Signature<int64_t>(args) || Signature<std::vector<int64_t>, int32_t>(args))
            return Void();
        // The order of the tests matters: the signature proves that one handle is present before
        // std::get reads it, and the null test comes before ClassName is called.
        if (apiLevel >= 26 && Signature<JavaObjectHandle>(args) &&
            std::get<JavaObjectHandle>(args[0]) &&
            std::get<JavaObjectHandle>(args[0])->ClassName() == kEffectClass)
            return Void();
        NoSuchSignature("vibrate", args);
    });
    m_vibrator->Define("hasVibrator",
                       [has = settings.hasVibrator](std::span<const JavaValue> args) {
                           if (!args.empty()) NoSuchSignature("hasVibrator", args);
                           return JavaValue(has);
                       });
    // Below level 26 the method stays undefined, so callers must check the level before they ask.
    if (apiLevel >= 26)
        m_vibrator->Define("hasAmplitudeControl",
                           [has = settings.hasAmplitudeControl](std::span<const JavaValue> args) {
                               if (!args.empty()) NoSuchSignature("hasAmplitudeControl", args);
                               return JavaValue(has);
                           });
    m_vibrator->Define("cancel", [](std::span<const JavaValue> args) {
        if (!args.empty()) NoSuchSignature("cancel", args);
        return Void();
    });
    if (apiLevel >= 26) DefineVibrationEffect(java);
}

void SimulatedAndroidDevice::DefineVibrationEffect(SimulatedJavaRuntime& java) {
    SimulatedJavaRuntime::ClassDefinition& effect = java.DefineClass(kEffectClass);
    effect.staticFields["DEFAULT_AMPLITUDE"] = kDefaultAmplitude;
    // An effect keeps what it was made of, so a test can follow it into "vibrate".
    auto make = [&java](std::span<const JavaValue> args) {
        // The factories hold java by reference, so they must not run after that runtime is gone.
        auto object = java.NewObject(kEffectClass);
        // createOneShot with 200 and 128 stores arg0 as the long 200 and arg1 as the int 128.
        for (size_t i = 0; i < args.size(); ++i)
            object->fields["arg" + std::to_string(i)] = args[i];
        return JavaValue(JavaObjectHandle(object));
    };
    effect.staticMethods["createOneShot"] = [make](std::span<const JavaValue> args) {
        if (!Signature<int64_t, int32_t>(args)) NoSuchSignature("createOneShot", args);
        return make(args);
    };
    effect.staticMethods["createWaveform"] = [make](std::span<const JavaValue> args) {
        // Both overloads start with long[], but arg1 is an int in the two-argument form and an
        // int[] in the three-argument one, so code reading the stored fields has to tell them
        // apart.
        if (!Signature<std::vector<int64_t>, int32_t>(args) &&
            !Signature<std::vector<int64_t>, std::vector<int32_t>, int32_t>(args))
            NoSuchSignature("createWaveform", args);
        return make(args);
    };
}

}  // namespace Engine
