#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"

union SDL_Event;

namespace Engine {

/// Turns SDL's events into the engine's: mouse and touches into `PointerInput` (pixels, origin
/// bottom-left; the mouse is pointer 0 and each finger gets a small id from 1 while it is
/// down), focus, minimise and the mobile background events into `ApplicationPause` reports,
/// keys into `KeyInput`, a game controller's left and right (its left stick past half way, its
/// shoulder buttons or its pad's arrows, any controller's) as the keys `PadLeft` and `PadRight`,
/// and tells the frame loop about quitting, resizes, the fullscreen keys (F11, Alt+Enter) and
/// the screenshot key.
class SdlInput {
public:
    enum class Action { None, Quit, Resized, ToggleFullscreen, Screenshot };

    /// The window's client size in points and its drawable size in pixels; mouse positions
    /// come in points.
    void SetViewSize(Vector2 points, Vector2 pixels);

    Action Handle(const SDL_Event& event);

    /// True while the window is minimised (nothing of it is visible).
    bool Minimised() const { return m_minimised; }
    /// Fingers currently down.
    size_t FingersDown() const { return m_fingers.size(); }

private:
    Vector2 FromPoints(int x, int y) const;
    Vector2 FromNormalised(float x, float y) const;
    void UpdatePause();
    // The controllers' left and right, pressed or released as the union of them changes.
    void UpdatePad();
    int FingerId(int64_t finger);

    Vector2 m_points{1, 1};
    Vector2 m_pixels{1, 1};
    std::unordered_map<int64_t, int> m_fingers;
    struct Pad {
        int stick = 0;  // -1 left, 1 right, 0 near the middle
        uint32_t buttons = 0;  // held, a bit each by SDL's button number
    };
    std::unordered_map<int32_t, Pad> m_pads;  // by joystick instance
    bool m_padLeft = false, m_padRight = false;
    bool m_mouseDown = false;
    bool m_focused = true;
    bool m_minimised = false;
    bool m_background = false;
    bool m_paused = false;
};

}  // namespace Engine
