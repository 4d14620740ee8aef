#pragma once

namespace Engine {

/// Stand-in for the analytics SDK. The game only initialises it; this records the calls so runs and
/// tests can check them. State belongs to the running engine.
class AnalyticsService {
public:
    AnalyticsService() = delete;

    static void Initialize();
    /// Calls of `Initialize` so far.
    static int InitializeCount();
};

}  // namespace Engine
