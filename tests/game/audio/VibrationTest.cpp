/*
 * Drives `Vibration` and `AudioSystem::Vibrate` against a simulated Java runtime that records the
 * calls made into it, then reads back the method names and arguments. `Device` does the set-up:
 * runtime, device, platform, component, and last an emptied record. Levels 25 and 26 stand on the
 * two sides of a switch: below it a duration or pattern goes straight to `vibrate`, from it on an
 * effect object is built first and handed over. The last test covers the cases in which no
 * vibration may reach Java.
 */
#include <memory>
#include <vector>

#include "AudioTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Vibration.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace {

using Engine::JavaObjectHandle;
using Engine::JavaValue;
using Engine::SimulatedJavaRuntime;
using Tarvo::Vibration;

class VibrationTest : public AudioTestScene {
protected:
    // An Android device of `apiLevel` with a `Vibration` component enabled on it.
    void Device(int apiLevel, bool android = true) {
        Engine::AndroidBridge::Attach(java);
        device = std::make_unique<Engine::SimulatedAndroidDevice>(
            *java, Engine::SimulatedAndroidDevice::Settings{.apiLevel = apiLevel});
        if (android) Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::GameObject::Create("Vibration").AddComponent<Vibration>();
        // Drops the calls made by the set-up itself, so that counts and `VibrateArgs(0)` start at
        // the test's own first call.
        java->ClearCalls();
    }

    // An index past the recorded calls gives an empty list, so a call that was not made shows up
    // as a failed comparison and not as an out-of-range read.
    std::vector<JavaValue> VibrateArgs(size_t index = 0) const {
        const auto calls = java->CallsOf("vibrate");
        return index < calls.size() ? calls[index].args : std::vector<JavaValue>{};
    }

    // Declared before `device`, which is built on `*java`: members are destroyed in reverse order,
    // so the runtime outlives the device.
    std::shared_ptr<SimulatedJavaRuntime> java = std::make_shared<SimulatedJavaRuntime>();
    std::unique_ptr<Engine::SimulatedAndroidDevice> device;
};

TEST_F(VibrationTest, VibrateAsksForAnEffectOfTwoHundredOrOneHundredMillisecondsAtLevel26) {
    Device(26);
    Tarvo::AudioSystem::Vibrate(true);
    Tarvo::AudioSystem::Vibrate(false);
    const auto shots = java->CallsOf("createOneShot");
    ASSERT_EQ(shots.size(), 2u);
    // The integer widths count too: Java takes the duration as a long and the amplitude as an int,
    // where -1 asks for the device's default strength.
    EXPECT_EQ(shots[0].args, (std::vector<JavaValue>{int64_t{200}, int32_t{-1}}));
    EXPECT_EQ(shots[1].args, (std::vector<JavaValue>{int64_t{100}, int32_t{-1}}));
    ASSERT_EQ(java->CallsOf("vibrate").size(), 2u);
    // The object returned by `createOneShot` must be the very one passed to `vibrate`.
    EXPECT_EQ(VibrateArgs(0), std::vector<JavaValue>{shots[0].result});

    java->ClearCalls();
    Tarvo::Game::User()->m_vibrationMute = true;
    Tarvo::AudioSystem::Vibrate(true);
    // Muting has to stop the request before Java is reached at all, so no effect may be built
    // either.
    EXPECT_TRUE(java->Calls().empty());
}

TEST_F(VibrationTest, Level25UsesTheOldCallsAndNeverTouchesVibrationEffect) {
    Device(25);
    Vibration::CreateOneShot(200);
    Vibration::CreateOneShot(100, 80);
    Vibration::CreateWaveform({0, 50, 30}, {0, 255, 0}, -1);
    EXPECT_FALSE(Vibration::HasAmplituideControl());
    EXPECT_TRUE(java->CallsOf("hasAmplitudeControl").empty());
    // The old calls have no place for an amplitude: the 80 and the {0, 255, 0} passed above are
    // dropped, and durations, pattern and repeat index remain.
    EXPECT_EQ(VibrateArgs(0), std::vector<JavaValue>{int64_t{200}});
    EXPECT_EQ(VibrateArgs(1), std::vector<JavaValue>{int64_t{100}});
    EXPECT_EQ(VibrateArgs(2),
              (std::vector<JavaValue>{std::vector<int64_t>{0, 50, 30}, int32_t{-1}}));
    EXPECT_FALSE(java->Touched("android.os.VibrationEffect"));
}

TEST_F(VibrationTest, Level26BuildsEffectsWithAmplitudes) {
    Device(26);
    Vibration::CreateOneShot(100);
    Vibration::CreateWaveform({0, 40}, {0, 200}, 1);
    Vibration::CreateWaveform({0, 40}, 0);
    EXPECT_TRUE(Vibration::HasAmplituideControl());
    EXPECT_TRUE(Vibration::HasVibrator());
    Vibration::Cancel();
    const auto waves = java->CallsOf("createWaveform");
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_EQ(waves[0].args, (std::vector<JavaValue>{std::vector<int64_t>{0, 40},
                                                     std::vector<int32_t>{0, 200}, int32_t{1}}));
    EXPECT_EQ(waves[1].args, (std::vector<JavaValue>{std::vector<int64_t>{0, 40}, int32_t{0}}));
    // One one-shot and two waveforms, each played by its own `vibrate` call.
    EXPECT_EQ(java->CallsOf("vibrate").size(), 3u);
    EXPECT_EQ(java->CallsOf("cancel").size(), 1u);
    EXPECT_EQ(Vibration::getSDKInt(), 26);
}

TEST_F(VibrationTest, OffAndroidOrBeforeAComponentNothingVibrates) {
    Device(30, /*android=*/false);
    Vibration::CreateOneShot(100);
    Vibration::CreateWaveform({0, 10}, -1);
    Vibration::Cancel();
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_FALSE(Vibration::HasAmplituideControl());
    // The simulated device reports level 30, so 0 shows that the platform is checked before the
    // device is asked.
    EXPECT_EQ(Vibration::getSDKInt(), 0);
    EXPECT_TRUE(java->Calls().empty());

    Engine::Runtime fresh;  // on Android, but no component was enabled
    Engine::AndroidBridge::Attach(java);
    Engine::Application::SetPlatform(Engine::Application::Platform::Android);
    Vibration::OldVibrate(100);
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_TRUE(java->CallsOf("vibrate").empty());
}

}  // namespace
