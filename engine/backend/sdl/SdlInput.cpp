/*
 * Translates one SDL event per call of `Handle`. Mouse, finger and key events pass on to
 * `PointerInput` and `KeyInput` as they come. Controller and pause events first change stored
 * state, and `UpdatePad` or `UpdatePause` then reports only when the combined result differs from
 * the last one reported. What the frame loop must act on itself comes back as an `Action`. Mouse
 * and touch positions are scaled by the sizes last given to `SetViewSize`, so those must be set
 * before input arrives and again after a resize.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/platform/ApplicationPause.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"

namespace Engine {
namespace {

// The Escape key and the phone's back button are both the back key.
std::optional<KeyCode> KeyOf(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return KeyCode::Escape;
    if (sym == SDLK_SPACE) return KeyCode::Space;
    // SDL's letter codes are consecutive, so the distance from `SDLK_a` picks the letter: `SDLK_c`
    // is 2 further on and gives `KeyCode::A` + 2. This needs `KeyCode` to keep A to Z in order
    // without gaps.
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyCode(int(KeyCode::A) + (sym - SDLK_a));
    if (sym == SDLK_LEFT) return KeyCode::Left;
    if (sym == SDLK_RIGHT) return KeyCode::Right;
    return std::nullopt;
}

// A controller's stick: past half way it presses, back within a quarter it lets go.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 8192;

// A button number outside 0 to 31 gives an empty mask, since shifting a 32-bit value by 32 or more
// is undefined. `Handle` then ignores the button, as the mask matches neither side.
constexpr uint32_t ButtonBit(int button) {
    return button >= 0 && button < 32 ? 1u << button : 0;
}
constexpr uint32_t kLeftButtons =
    ButtonBit(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) | ButtonBit(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
constexpr uint32_t kRightButtons =
    ButtonBit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) | ButtonBit(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

bool IsFullscreenKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return true;
    // Enter alone is not the fullscreen key; either Alt must be held with it.
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

}  // namespace

void SdlInput::SetViewSize(Vector2 points, Vector2 pixels) {
    // At least 1 each way, so that `FromPoints` never divides by zero.
    m_points = glm::max(points, Vector2(1, 1));
    m_pixels = glm::max(pixels, Vector2(1, 1));
}

Vector2 SdlInput::FromPoints(int x, int y) const {
    // With 540 by 960 points drawn as 1080 by 1920 pixels the scale is 2: a mouse at (100, 60)
    // becomes x = 200 and y = (960 - 60) * 2 = 1800, counted from the bottom.
    const Vector2 scale = m_pixels / m_points;
    return {float(x) * scale.x, (m_points.y - float(y)) * scale.y};
}

Vector2 SdlInput::FromNormalised(float x, float y) const {
    return {x * m_pixels.x, (1.0f - y) * m_pixels.y};
}

int SdlInput::FingerId(int64_t finger) {
    // A finger already known keeps its id, so a second press of it adds no entry.
    auto it = m_fingers.find(finger);
    if (it != m_fingers.end()) return it->second;
    // The smallest id no finger holds, so ids stay small and are reused.
    int id = 1;
    // With ids 1 and 3 held, 1 is taken and 2 is free, so the new finger gets 2. Counting starts
    // at 1 because pointer 0 is the mouse.
    while (std::any_of(m_fingers.begin(), m_fingers.end(),
                       [id](const auto& held) { return held.second == id; }))
        ++id;
    m_fingers.emplace(finger, id);
    return id;
}

void SdlInput::UpdatePad() {
    // Worked out afresh from all the controllers, so that one letting go does not release a
    // direction another still holds.
    bool left = false, right = false;
    for (const auto& [id, pad] : m_pads) {
        left = left || (pad.buttons & kLeftButtons) || pad.stick < 0;
        right = right || (pad.buttons & kRightButtons) || pad.stick > 0;
    }
    const auto report = [](bool now, bool& was, KeyCode key) {
        // The flag holds what was last reported, so a second controller or button pressing the
        // same way sends no second press.
        if (now == was) return;
        was = now;
        if (now)
            KeyInput::Press(key);
        else
            KeyInput::Release(key);
    };
    report(left, m_padLeft, KeyCode::PadLeft);
    report(right, m_padRight, KeyCode::PadRight);
}

void SdlInput::UpdatePause() {
    // Any one of the three causes pauses, and play resumes only when all have cleared: a restored
    // window without focus stays paused.
    const bool paused = !m_focused || m_minimised || m_background;
    if (paused == m_paused) return;
    m_paused = paused;
    ApplicationPause::Report(paused);
}

SdlInput::Action SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Action::Quit;

        case SDL_MOUSEBUTTONDOWN:
            // Mouse events SDL makes from touches are dropped, as the finger events already carry
            // the same contact.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return Action::None;
            m_mouseDown = true;
            PointerInput::Down(0, FromPoints(event.button.x, event.button.y));
            return Action::None;
        case SDL_MOUSEMOTION:
            // Motion counts only during a drag that began with a left press seen here; hovering is
            // not reported.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return Action::None;
            PointerInput::Move(0, FromPoints(event.motion.x, event.motion.y));
            return Action::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !m_mouseDown)
                return Action::None;
            m_mouseDown = false;
            PointerInput::Up(0, FromPoints(event.button.x, event.button.y));
            return Action::None;

        case SDL_FINGERDOWN:
            // The reverse case: fingers SDL makes up from the mouse, which the mouse events
            // already cover.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return Action::None;
            PointerInput::Down(FingerId(event.tfinger.fingerId),
                               FromNormalised(event.tfinger.x, event.tfinger.y));
            return Action::None;
        case SDL_FINGERMOTION: {
            // Looked up without `FingerId`, which would give an id to a finger that never went
            // down.
            auto it = m_fingers.find(event.tfinger.fingerId);
            if (it != m_fingers.end())
                PointerInput::Move(it->second, FromNormalised(event.tfinger.x, event.tfinger.y));
            return Action::None;
        }
        case SDL_FINGERUP: {
            auto it = m_fingers.find(event.tfinger.fingerId);
            if (it == m_fingers.end()) return Action::None;
            // Reported before the erase, as the id is read from the entry; afterwards the id is
            // free for the next finger.
            PointerInput::Up(it->second, FromNormalised(event.tfinger.x, event.tfinger.y));
            m_fingers.erase(it);
            return Action::None;
        }

        case SDL_KEYDOWN:
#ifndef NDEBUG
            if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) return Action::Screenshot;
#endif
            // Tested before the ordinary keys, and repeats are swallowed, so holding F11 switches
            // once rather than back and forth.
            if (IsFullscreenKey(event.key.keysym))
                return event.key.repeat ? Action::None : Action::ToggleFullscreen;
            if (auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat)
                KeyInput::Press(*key);
            return Action::None;
        case SDL_KEYUP:
            if (auto key = KeyOf(event.key.keysym.sym)) KeyInput::Release(*key);
            return Action::None;

        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return Action::None;
            // Past half way it turns; it stops once back within a quarter, so a stick held
            // near half way does not flicker between the two.
            int& stick = m_pads[event.caxis.which].stick;
            // Between the two thresholds the stored direction stays as it was: 20000 sets 1,
            // falling to 12000 keeps it, and 8000 clears it. From rest, 12000 alone stays 0.
            const int value = event.caxis.value;
            if (value <= -kStickPress)
                stick = -1;
            else if (value >= kStickPress)
                stick = 1;
            else if (value > -kStickRelease && value < kStickRelease)
                stick = 0;
            UpdatePad();
            return Action::None;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const uint32_t bit = ButtonBit(event.cbutton.button);
            // Other buttons leave here, before the lookup below would create an entry for their
            // controller.
            if (!(bit & (kLeftButtons | kRightButtons))) return Action::None;
            Pad& pad = m_pads[event.cbutton.which];
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                pad.buttons |= bit;
            else
                pad.buttons &= ~bit;
            UpdatePad();
            return Action::None;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // Whatever the controller held goes with its entry, so `UpdatePad` releases those
            // directions unless another controller holds them. Without this a key could stay
            // pressed after unplugging.
            m_pads.erase(event.cdevice.which);
            UpdatePad();
            return Action::None;

        // The pause starts at the first notice of leaving, as a mobile system may stop the program
        // soon after, and lasts until the return is complete.
        case SDL_APP_WILLENTERBACKGROUND:
            m_background = true;
            UpdatePause();
            return Action::None;
        case SDL_APP_DIDENTERFOREGROUND:
            m_background = false;
            UpdatePause();
            return Action::None;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A window can go from minimised straight to maximised, so this ends the minimised
                // state too.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Returns at once, since a new size has no bearing on the pause.
                    return Action::Resized;
                default:
                    return Action::None;
            }
            UpdatePause();
            return Action::None;

        default:
            return Action::None;
    }
}

}  // namespace Engine
