#pragma once

#include <memory>

#include "engine/platform/android/JavaRuntime.h"

namespace Engine {

/// The Java runtime that `AndroidJavaClass` and `AndroidJavaObject` talk to, kept by the running
/// engine. None is attached off Android; tests and simulated runs attach a simulated one.
class AndroidBridge {
public:
    /// The engine's own player class; its static "currentActivity" is the running activity.
    static constexpr const char* kPlayerClass = "org.tarvo.engine.GamePlayer";

    static void Attach(std::shared_ptr<JavaRuntime> runtime);
    static bool Attached();
    /// The attached runtime; throws `JavaException` when there is none.
    static const std::shared_ptr<JavaRuntime>& Java();
};

}  // namespace Engine
