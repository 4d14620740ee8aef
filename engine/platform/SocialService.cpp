/*
 * Counts initialisation calls in the current runtime and logs each one; repeated calls keep
 * counting, and a new runtime starts from 0.
 */
#include "engine/platform/SocialService.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct SocialState {
    int initializes = 0;
};

SocialState& State() {
    return Runtime::Current().Extension<SocialState>();
}

}  // namespace

void SocialService::Initialize() {
    ++State().initializes;
    Log::Debug("Social: initialised");
}

int SocialService::InitializeCount() {
    return State().initializes;
}

}  // namespace Engine
