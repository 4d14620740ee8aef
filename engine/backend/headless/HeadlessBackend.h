#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/FrameHost.h"

namespace Engine {

class Runtime;

/// Runs frames of a runtime with a fixed time step and no real-time waiting: the backend of
/// tests, the simulator and `tarvo --headless`. Draws nothing.
class HeadlessBackend : public FrameHost {
public:
    explicit HeadlessBackend(Runtime& runtime, float stepSeconds = 1.0f / 60.0f)
        : m_runtime(runtime), m_step(stepSeconds) {}

    float Step() const { return m_step; }
    void SetStep(float seconds) { m_step = seconds; }

    /// Runs `count` frames.
    void RunFrames(int64_t count);
    /// One frame of `seconds`, or of the step; always goes on.
    bool RunFrame(std::optional<float> seconds = std::nullopt) override;
    /// Runs whole frames until at least `seconds` of frame time have passed; returns how many.
    int64_t RunFor(double seconds);

private:
    Runtime& m_runtime;
    float m_step;
};

}  // namespace Engine
