#pragma once

#include <functional>

namespace Engine {

class Component;

/// Pause and resume of the application as the platform reports them (focus lost, app sent to
/// the background, brought back). A report is queued and delivered on the main thread at the
/// platform-messages step of the next frame, to every live listener in the order they started
/// listening. A report that repeats the current state is dropped, so listeners see changes
/// only. State belongs to the running engine.
class ApplicationPause {
public:
    ApplicationPause() = delete;

    /// From the backend (or a test): the application is now paused, or no longer paused.
    static void Report(bool paused);
    /// Calls `onPause(paused)` at each delivered change while `listener` lives. An exception
    /// from it is logged with the listener's object, and the others still get the change.
    static void Listen(Component& listener, std::function<void(bool paused)> onPause);
    /// The last delivered state; false until a pause has been delivered.
    static bool IsPaused();
};

}  // namespace Engine
