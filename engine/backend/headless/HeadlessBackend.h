#pragma once

#include <cstdint>

namespace Engine {

class Runtime;

/// Runs frames of a runtime with a fixed time step and no real-time waiting: the backend of
/// tests, the simulator and `tarvo --headless`. Draws nothing.
class HeadlessBackend {
public:
    explicit HeadlessBackend(Runtime& runtime, float stepSeconds = 1.0f / 60.0f)
        : m_runtime(runtime), m_step(stepSeconds) {}

    float Step() const { return m_step; }
    void SetStep(float seconds) { m_step = seconds; }

    /// Runs `count` frames.
    void RunFrames(int64_t count);
    /// Runs whole frames until at least `seconds` of frame time have passed; returns how many.
    int64_t RunFor(double seconds);

private:
    void RunFrame();

    Runtime& m_runtime;
    float m_step;
};

}  // namespace Engine
