/*
 * Keeps one shared Java runtime in the current engine runtime for the Java wrappers to use.
 * Attaching null detaches it, after which Java() throws.
 */
#include "engine/platform/android/AndroidBridge.h"

#include "engine/core/Runtime.h"
#include "engine/platform/android/JavaException.h"

namespace Engine {
namespace {

struct BridgeState {
    std::shared_ptr<JavaRuntime> java;
};

BridgeState& State() {
    return Runtime::Current().Extension<BridgeState>();
}

}  // namespace

void AndroidBridge::Attach(std::shared_ptr<JavaRuntime> runtime) {
    State().java = std::move(runtime);
}

bool AndroidBridge::Attached() {
    return State().java != nullptr;
}

// The reference is to the stored pointer itself, so a later Attach changes it; copy it to keep the
// runtime.
const std::shared_ptr<JavaRuntime>& AndroidBridge::Java() {
    const std::shared_ptr<JavaRuntime>& java = State().java;
    if (!java)
        throw JavaException("java.lang.IllegalStateException", "no Java runtime is attached");
    return java;
}

}  // namespace Engine
