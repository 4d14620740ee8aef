#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Runtime.h"
#include "engine/platform/FramePresentation.h"

namespace Engine {

void HeadlessBackend::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) RunFrame();
}

bool HeadlessBackend::RunFrame(std::optional<float> seconds) {
    m_runtime.RunFrame(seconds.value_or(m_step));
    FramePresentation::Presented();  // nothing to show: the frame is done
    return true;
}

int64_t HeadlessBackend::RunFor(double seconds) {
    const double end = m_runtime.TimeData().unscaledClock + seconds;
    int64_t frames = 0;
    // A small tolerance keeps a sum of steps that lands on `end` from needing one frame more.
    while (m_runtime.TimeData().unscaledClock + 1e-9 < end) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace Engine
