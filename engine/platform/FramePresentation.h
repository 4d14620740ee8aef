#pragma once

#include <functional>

namespace Engine {

/// When the frames the runtime draws reach the screen. Code that wants to know when what it
/// just changed was first seen (a screen's first frame, for timings) asks to be called once the
/// next frame has been presented; the window backend reports each presented frame, after its
/// swap and with the GPU's work on it finished, and the headless backend each finished frame,
/// as there is nothing to show. One list per runtime; main thread only.
class FramePresentation {
public:
    FramePresentation() = delete;

    /// `call` runs once, right after the next frame is presented (this frame's, when asked
    /// during a frame).
    static void AfterNextPresent(std::function<void()> call);
    /// Whether a call waits for the next presented frame.
    static bool Waiting();
    /// Called by backends once a frame has been presented; runs the waiting calls in the order
    /// they were asked for. A call asked for by one of them waits for the frame after.
    static void Presented();
};

}  // namespace Engine
