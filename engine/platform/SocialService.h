#pragma once

namespace Engine {

/// Stand-in for the social SDK. The game only initialises it, with no callbacks; this records
/// the calls so runs and tests can check them. State belongs to the running engine.
class SocialService {
public:
    SocialService() = delete;

    static void Initialize();
    /// Calls of `Initialize` so far.
    static int InitializeCount();
};

}  // namespace Engine
