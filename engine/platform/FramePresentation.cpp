/*
 * Holds one-shot callbacks in the current runtime until a backend reports a presented frame.
 */
#include "engine/platform/FramePresentation.h"

#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct WaitingCalls {
    std::vector<std::function<void()>> calls;
};

std::vector<std::function<void()>>& Calls() {
    return Runtime::Current().Extension<WaitingCalls>().calls;
}

}  // namespace

void FramePresentation::AfterNextPresent(std::function<void()> call) {
    // An empty function is dropped here, since calling it in `Presented` would throw
    // `std::bad_function_call`.
    if (call) Calls().push_back(std::move(call));
}

bool FramePresentation::Waiting() {
    return !Calls().empty();
}

void FramePresentation::Presented() {
    for (const std::function<void()>& call : std::exchange(Calls(), {})) call();
}

}  // namespace Engine
