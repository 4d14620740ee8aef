#pragma once

#include <memory>

#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"

struct LaunchOptions;

/// The phone of android-sim runs: the Java side that the game's Android paths talk to, with
/// the simulated publisher SDK on its activity, and the debug keys that ask for adverts. Made
/// once the runtime exists, before the first scene loads; lives as long as the run.
class SimulatedPhone {
public:
    explicit SimulatedPhone(const LaunchOptions& options);

private:
    std::shared_ptr<Engine::SimulatedJavaRuntime> m_java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice m_device;
};
