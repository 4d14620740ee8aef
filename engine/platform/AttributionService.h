#pragma once

#include <string_view>

namespace Engine {

/// Stand-in for the install-attribution SDK. The game only connects to it; this records the
/// connections so runs and tests can check them. The API key is held in memory for the
/// connection only: never logged, never written. State belongs to the running engine.
class AttributionService {
public:
    AttributionService() = delete;

    /// Connects under `apiKey`, which must be 32 upper-case letters and digits. Another key is
    /// refused with a warning that does not show it; false then.
    static bool Connect(std::string_view apiKey);
    /// Accepted connections so far.
    static int ConnectCount();
    /// Whether the last accepted connection used `apiKey`.
    static bool ConnectedWith(std::string_view apiKey);
    /// The form the service accepts.
    static bool IsWellFormedKey(std::string_view apiKey);
};

}  // namespace Engine
