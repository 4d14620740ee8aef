#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "InputScript.h"
#include "engine/backend/sdl/SdlEventInjector.h"

namespace Engine {
class SdlBackend;
}

/// Plays an input script in a window's run. Before each frame it puts the steps due into SDL's
/// queue, where the backend's poll takes them as it takes the mouse, the keys and the window's
/// focus; a shot saves the picture of the frame it runs in. A relative shot file goes to
/// $TARVO_SCREENSHOT_DIR when that is set. A wait that runs out logs an error naming the
/// script's line and fails the run.
class InputScriptPlayer {
public:
    InputScriptPlayer(InputScript script, Engine::SdlBackend& backend);

    /// Before each frame, with the state the last frame left.
    void BeforeFrame();
    /// Whether the run's bot plays (until a `bot off` step).
    bool BotPlays() const { return m_botPlays; }
    /// A wait ran out; the run should stop.
    bool Failed() const { return m_failed; }

private:
    // Runs the step before `frame`; returns the frame it ran in, from which the next relative
    // step counts, or nothing while it waits.
    std::optional<int64_t> Run(const InputScript::Step& step, int64_t frame);

    InputScript m_script;
    Engine::SdlBackend& m_backend;
    Engine::SdlEventInjector m_inject;
    size_t m_next = 0;
    // The frame the last step ran in; relative frames count from it.
    int64_t m_lastRun = 0;
    // The frame the current wait began in; 0 when none runs.
    int64_t m_waitingSince = 0;
    // A shot asked for and not yet saved.
    bool m_shooting = false;
    bool m_botPlays = true;
    bool m_failed = false;
};
