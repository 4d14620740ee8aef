#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/android/JavaValue.h"

namespace Tarvo {

/// The device's vibrator on Android. Placing one in a scene and enabling it looks up the
/// Android objects (each time it is enabled); the static operations then vibrate. From API
/// level 26 vibrations are `VibrationEffect`s with an amplitude, below it the vibrator's older
/// calls without one. Off Android, or before a component was enabled, every request does
/// nothing and every query is false. A failed Java call is logged and does nothing.
///
/// Durations and timings are milliseconds; amplitudes 1..255 or Android's default constant.
class Vibration : public Engine::Component {
public:
    template <class V>
    void Fields(V&) {}

    void OnEnable() override;

    static void CreateOneShot(int64_t p_milliseconds);
    static void CreateOneShot(int64_t p_milliseconds, int p_amplitude);
    /// `p_repeat`: the index at which the pattern repeats, -1 for once.
    static void CreateWaveform(const std::vector<int64_t>& p_timings, int p_repeat);
    static void CreateWaveform(const std::vector<int64_t>& p_timings,
                               const std::vector<int>& p_amplitudes, int p_repeat);
    /// Calls `p_function` of `VibrationEffect` with `p_args` and vibrates the effect it makes.
    static void CreateVibrationEffect(const std::string& p_function,
                                      const std::vector<Engine::JavaValue>& p_args);
    static void OldVibrate(int64_t p_milliseconds);
    static void OldVibrate(const std::vector<int64_t>& p_pattern, int p_repeat);
    /// Spelt as the game has always called it; asks the vibrator's "hasAmplitudeControl".
    static bool HasAmplituideControl();
    static bool HasVibrator();
    static void Cancel();
    /// The device's API level, read anew each call; 0 off Android or when it cannot be read.
    static int getSDKInt();
};

}  // namespace Tarvo
