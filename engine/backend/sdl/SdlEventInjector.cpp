/*
 * Builds SDL events by hand and pushes them onto SDL's queue, so the engine sees them only once
 * they have been polled and handed to its input code. Each event starts zeroed and is addressed by
 * window id where its kind has one. Positions are converted into the units SDL itself would
 * report. `Touch` also keeps a record of the fingers it has not lifted, which `LiftFingers`
 * replays as releases.
 */
#include "engine/backend/sdl/SdlEventInjector.h"

#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/SdlWindow.h"

namespace Engine {
namespace {

// Touches from a device of their own: not the mouse's stand-in for touches, which is ignored.
constexpr SDL_TouchID kTouchDevice = 1;

SDL_Keycode KeyFrom(std::string_view name) {
    return SDL_GetKeyFromName(std::string(name).c_str());
}

}  // namespace

bool SdlEventInjector::KnownKey(std::string_view name) {
    return KeyFrom(name) != SDLK_UNKNOWN;
}

void SdlEventInjector::Mouse(PointerPhase phase, Vector2 fraction) {
    // Scaled by the size in points, as SDL gives mouse positions in points: a fraction of 0.5
    // across a 540-point window gives x = 270. Both sides count y from the top, so nothing is
    // flipped.
    const Vector2 points = m_window.PointSize();
    const int x = int(std::lround(fraction.x * points.x));
    const int y = int(std::lround(fraction.y * points.y));
    SDL_Event event{};
    if (phase == PointerPhase::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = m_window.WindowId();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        const bool down = phase == PointerPhase::Down;
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = m_window.WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void SdlEventInjector::Touch(const PointerEvent& pointer) {
    SDL_Event event{};
    event.type = pointer.phase == PointerPhase::Down ? SDL_FINGERDOWN
                 : pointer.phase == PointerPhase::Up ? SDL_FINGERUP
                                                     : SDL_FINGERMOTION;
    event.tfinger.touchId = kTouchDevice;
    event.tfinger.fingerId = pointer.id;
    // Touch positions are fractions of the window, from the top.
    event.tfinger.x = pointer.position.x / float(m_window.PixelWidth());
    // The engine counts y from the bottom and SDL from the top: y = 240 in a window 960 pixels
    // high becomes 0.75. `SdlInput::FromNormalised` turns it back.
    event.tfinger.y = 1.0f - pointer.position.y / float(m_window.PixelHeight());
    event.tfinger.pressure = 1;
    event.tfinger.windowID = m_window.WindowId();
    SDL_PushEvent(&event);
    if (pointer.phase == PointerPhase::Up)
        m_fingers.erase(pointer.id);
    else
        m_fingers[pointer.id] = pointer.position;
}

void SdlEventInjector::LiftFingers() {
    // Walks a copy, because `Touch` erases each lifted finger from `m_fingers` and would
    // invalidate the loop's iterator.
    const std::map<int, Vector2> held = m_fingers;
    for (const auto& [id, at] : held) Touch({id, PointerPhase::Up, at});
}

void SdlEventInjector::Key(std::string_view name) {
    KeyChange(name, true);
    KeyChange(name, false);
}

void SdlEventInjector::KeyChange(std::string_view name, bool pressed) {
    const SDL_Keycode key = KeyFrom(name);
    // The zeroed event leaves `repeat` at 0, so `SdlInput` takes the key as freshly pressed.
    SDL_Event event{};
    event.key.windowID = m_window.WindowId();
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void SdlEventInjector::Focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = m_window.WindowId();
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

void SdlEventInjector::Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace Engine
