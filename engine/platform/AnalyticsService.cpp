/*
 * Keeps one counter in an extension of the current runtime rather than in a global, so both calls
 * need a runtime to exist.
 */
#include "engine/platform/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct AnalyticsState {
    int initializes = 0;
};

AnalyticsState& State() {
    return Runtime::Current().Extension<AnalyticsState>();
}

}  // namespace

void AnalyticsService::Initialize() {
    ++State().initializes;
    Log::Debug("Analytics: initialised");
}

int AnalyticsService::InitializeCount() {
    return State().initializes;
}

}  // namespace Engine
