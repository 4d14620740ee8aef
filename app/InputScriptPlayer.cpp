/*
 * Plays the steps of an input script in order, with m_next as the cursor. BeforeFrame runs the
 * steps that are due and stops at the first that is not, or that Run leaves unfinished by
 * returning nothing. Shots and waits can span frames, so m_shooting and m_waitingSince carry their
 * state from call to call. A wait that runs out sets m_failed, after which no further step runs.
 */
#include "InputScriptPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"

namespace {

// An absolute file, or a variable that is unset or empty, leaves the name as the script gives it.
std::string ShotPath(const std::string& file) {
    const std::filesystem::path path(file);
    const char* folder = std::getenv("TARVO_SCREENSHOT_DIR");
    if (path.is_absolute() || !folder || !*folder) return file;
    return (std::filesystem::path(folder) / path).string();
}

}  // namespace

// The backend is held by reference and must outlive the player.
InputScriptPlayer::InputScriptPlayer(InputScript script, Engine::SdlBackend& backend)
    : m_script(std::move(script)), m_backend(backend), m_inject(backend.Window()) {}

void InputScriptPlayer::BeforeFrame() {
    const int64_t frame = m_backend.FramesRun() + 1;
    while (!m_failed && m_next < m_script.steps.size()) {
        const InputScript::Step& step = m_script.steps[m_next];
        // If the last step ran in frame 120, "+5" is due at 125; a step that ran late moves the
        // relative ones after it.
        const int64_t due = step.relative ? m_lastRun + step.frame : step.frame;
        if (frame < due) return;
        const std::optional<int64_t> ran = Run(step, frame);
        if (!ran) return;
        m_lastRun = *ran;
        ++m_next;
    }
}

std::optional<int64_t> InputScriptPlayer::Run(const InputScript::Step& step, int64_t frame) {
    using Kind = InputScript::Kind;
    switch (step.kind) {
        case Kind::Down:
            m_inject.Mouse(Engine::PointerPhase::Down, step.at);
            break;
        case Kind::Move:
            m_inject.Mouse(Engine::PointerPhase::Move, step.at);
            break;
        case Kind::Up:
            m_inject.Mouse(Engine::PointerPhase::Up, step.at);
            break;
        case Kind::Tap:
            m_inject.Mouse(Engine::PointerPhase::Down, step.at);
            m_inject.Mouse(Engine::PointerPhase::Up, step.at);
            break;
        case Kind::Key:
            m_inject.Key(step.text);
            break;
        case Kind::FocusLost:
        case Kind::FocusGained:
            m_inject.Focus(step.kind == Kind::FocusGained);
            break;
        case Kind::Shot:
            // Done in the frame that was saved, which may come later than the one asked for.
            if (!m_shooting) {
                m_backend.ScreenshotNextFrame(ShotPath(step.text));
                m_shooting = true;
                // Leaves the cursor on this step, so the next call comes back to ask whether the
                // picture was saved.
                return std::nullopt;
            }
            if (m_backend.ScreenshotPending()) return std::nullopt;
            m_shooting = false;
            // The frame just finished took the picture. Asked for before frame 10 and saved in it,
            // the shot returns 10 from the call before frame 11, where a following "+1" is then
            // due at once.
            return frame - 1;
        case Kind::Bot:
            m_botPlays = step.on;
            break;
        case Kind::Quit:
            m_inject.Quit();
            break;
        case Kind::Wait:
            // Frames start at 1, so 0 is free to mean that no wait has begun.
            if (m_waitingSince == 0) m_waitingSince = frame;
            if (Engine::ActiveAtPath(step.text) == step.on) {
                Engine::Log::Info(fmt::format("Input script line {}: {} {} at frame {}", step.line,
                                              step.text, step.on ? "shown" : "hidden", frame));
                m_waitingSince = 0;
                return frame;
            }
            // A wait begun at frame 100 with a budget of 5 fails at 105, after the object's state
            // was looked at once more.
            if (frame - m_waitingSince >= step.budget) {
                Engine::Log::Error(fmt::format(
                    "input script {} line {}: {} was not {} within {} frames (frame {})",
                    m_script.file.string(), step.line, step.text, step.on ? "shown" : "hidden",
                    step.budget, frame));
                m_failed = true;
            }
            return std::nullopt;
    }
    return frame;
}
