#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

/// A desktop player's haptics: the rumble of a connected game controller. The backend that
/// has controllers installs the handler; without one (headless runs, no controller) a request
/// does nothing. Kept by the running engine.
class Rumble {
public:
    /// Strength 0..1 of the low- and high-frequency motors, duration in milliseconds; returns
    /// whether a controller took the request.
    using Handler = std::function<bool(float low, float high, int64_t milliseconds)>;

    static void SetHandler(Handler handler);
    /// Rumbles every connected controller; false when none took it.
    static bool Play(float low, float high, int64_t milliseconds);
};

}  // namespace Engine
