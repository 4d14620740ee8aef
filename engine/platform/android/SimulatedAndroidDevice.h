#pragma once

#include <memory>

#include "engine/platform/android/SimulatedJavaObject.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"

namespace Engine {

/// The Android classes a device offers the game, defined in a simulated runtime: the engine's
/// player class and its "currentActivity", the activity's "getSystemService", the vibrator
/// service, "android.os.Build$VERSION" and, from API level 26, "android.os.VibrationEffect".
/// Methods check their Java signature, so an int passed where a long belongs is an error.
class SimulatedAndroidDevice {
public:
    struct Settings {
        int apiLevel = 30;
        bool hasVibrator = true;
        bool hasAmplitudeControl = true;
    };

    /// Android's VibrationEffect.DEFAULT_AMPLITUDE.
    static constexpr int32_t kDefaultAmplitude = -1;

    SimulatedAndroidDevice(SimulatedJavaRuntime& java, Settings settings);

    /// The running activity; later features give it more methods.
    SimulatedJavaObject& Activity() { return *m_activity; }
    SimulatedJavaObject& Vibrator() { return *m_vibrator; }

private:
    void DefineVibrationEffect(SimulatedJavaRuntime& java);

    std::shared_ptr<SimulatedJavaObject> m_activity;
    std::shared_ptr<SimulatedJavaObject> m_vibrator;
};

}  // namespace Engine
