#pragma once

#include <optional>

namespace Engine {

/// What runs a runtime's frames: a window, a headless loop, a page's once-a-frame callback.
/// The game asks its host for one frame at a time and never owns the loop.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    /// Runs one frame of `seconds` of game time, or of the host's own step or clock when none.
    /// False once the run is to end (the window closed, a last frame asked for).
    virtual bool RunFrame(std::optional<float> seconds = std::nullopt) = 0;
};

}  // namespace Engine
