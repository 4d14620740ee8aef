#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "game/phone/SimulatedPublisher.h"

namespace Tarvo {

/// A simulated Android phone under the game: the Java side that the game's Android paths talk
/// to, with the simulated publisher SDK on its activity, and the debug keys that ask for
/// adverts. Made once the session exists, before it loads; lives as long as the run.
class SimulatedPhone {
public:
    explicit SimulatedPhone(const SimulatedPublisher::Settings& p_publisher);

    /// Null once its object has gone.
    SimulatedPublisher* Publisher() const { return _publisher.Get(); }

private:
    std::shared_ptr<Engine::SimulatedJavaRuntime> _java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    Engine::SimulatedAndroidDevice _device;
    Engine::Ref<SimulatedPublisher> _publisher;
};

}  // namespace Tarvo
