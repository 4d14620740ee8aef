#pragma once

#include <map>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/platform/PointerInput.h"

namespace Engine {

class SdlWindow;

/// Puts input into SDL's own event queue, addressed to the window, so that it comes back through
/// the backend's poll as the mouse, the keyboard, a touch screen and the window manager's events
/// do: scripted runs and the window's bots then take the player's path, not a shortcut to the
/// engine's queues.
class SdlEventInjector {
public:
    explicit SdlEventInjector(const SdlWindow& window) : m_window(window) {}

    /// The left mouse button at a point given as fractions of the window's client area from
    /// its top-left corner (0 to 1 across and down).
    void Mouse(PointerPhase phase, Vector2 fraction);
    /// A finger on a touch screen, from a pointer event in the engine's pixels (origin
    /// bottom-left); its id is the finger's.
    void Touch(const PointerEvent& event);
    /// Every finger `Touch` put down and has not lifted comes up where it last was.
    void LiftFingers();
    /// A press and release of the key SDL names so ("F11", "Escape", "Space", "P").
    void Key(std::string_view name);
    /// The key pressed or released alone, to be held between the two.
    void KeyChange(std::string_view name, bool pressed);
    void Focus(bool gained);
    void Quit();

    /// Whether SDL knows a key by that name.
    static bool KnownKey(std::string_view name);

private:
    const SdlWindow& m_window;
    // Fingers down, by id: where each last was, in the engine's pixels.
    std::map<int, Vector2> m_fingers;
};

}  // namespace Engine
