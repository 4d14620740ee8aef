/*
 * Turns pointer drags, held keys and the burst spin into one angle, m_angle, which Update writes
 * to the ring each frame. The first accepted press of a pointer or key also starts the game. One
 * pointer at a time owns the drag, and its positions are converted to canvas units, the same units
 * as the screen centre kept in _anchor.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "game/gameplay/GameController.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

// Blends the width and height scales linearly. A 500 by 1500 screen with reference 1000 by 2000
// and match 0.5 gives 0.5, 0.75 and k = 0.625, so 100 pixels become 160 units.
Engine::Vector2 PlayerController::UnscaleEventDelta(Engine::Vector2 p_vec) const {
    const Engine::CanvasScaler& scaler = *m_canvasScaler;
    const Engine::Vector2 reference = scaler.m_referenceResolution;
    const float a = _screenSize.x / reference.x;
    const float b = _screenSize.y / reference.y;
    const float k = a + (b - a) * std::clamp(scaler.m_matchWidthOrHeight, 0.0f, 1.0f);
    return p_vec / k;
}

void PlayerController::Awake() {
    NotificationSystem::Subscribe(this);
}

void PlayerController::Start() {
    TakeScreen();
}

void PlayerController::TakeScreen() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    _screenSize = {static_cast<float>(width), static_cast<float>(height)};
    // _screenSize has to be set first, because the conversion divides by a scale derived from it.
    _anchor = UnscaleEventDelta({static_cast<float>(width / 2), static_cast<float>(height / 2)});
    // The last position was in the old units, so a drag under way ends and needs a new press.
    _pointerId = kNoPointer;
}

void PlayerController::HandleEvent(const PauseEvent& p_event) {
    _paused = p_event.m_paused;
    _pointerId = kNoPointer;
}

void PlayerController::OnPointerDown(const Engine::PointerEventData& p_event) {
    Engine::Log::Info("OnPointerDown0");
    // A second finger is ignored while the first holds the ring.
    if (_paused || (_pointerId != kNoPointer && _pointerId != p_event.pointerId)) return;
    if (GameController::IsGameOver()) return;
    _pointerId = p_event.pointerId;
    if (!GameController::IsGameStarted()) {
        GameController::StartGameStatic();
        // Keep the orientation the ring shows.
        m_angle = m_player->transform().Rotation();
    }
    const Engine::Vector2 p = UnscaleEventDelta(p_event.position);
    _lastPosX = p.x;
    _lastPosY = p.y;
}

void PlayerController::OnDrag(const Engine::PointerEventData& p_event) {
    if (p_event.pointerId != _pointerId || _paused) return;
    if (!GameController::Instance() || GameController::IsGameOver() || GameController::IsBurst())
        return;
    const Engine::Vector2 p = UnscaleEventDelta(p_event.position);
    const float dx = p.x - _lastPosX;
    const float dy = p.y - _lastPosY;
    _lastPosX = p.x;
    _lastPosY = p.y;
    const float s = m_coefSensitivity;
    // Below the centre a rightward drag turns the wheel counter-clockwise, above it clockwise;
    // likewise an upward drag on the right and on the left of the centre.
    const float h = _anchor.y > p.y ? dx * s : -dx * s;
    const float v = _anchor.x > p.x ? -dy * s : dy * s;
    // With the centre at (500, 800), a pointer at (700, 300), a move of (10, 4) and sensitivity
    // 0.5, the angle grows by 5 + 2 = 7.
    m_angle += h + v;
}

void PlayerController::OnPointerUp(const Engine::PointerEventData& p_event) {
    if (p_event.pointerId == _pointerId) _pointerId = kNoPointer;
}

void PlayerController::TurnByKeys() {
    using Engine::KeyCode;
    using Engine::KeyInput;
    constexpr KeyCode kLeft[] = {KeyCode::Left, KeyCode::A, KeyCode::PadLeft};
    constexpr KeyCode kRight[] = {KeyCode::Right, KeyCode::D, KeyCode::PadRight};
    // Held keys turn the ring; keys that went down this frame are tracked apart, as only they may
    // start the game.
    bool left = false, right = false, pressed = false;
    for (KeyCode key : kLeft) {
        left = left || KeyInput::GetKey(key);
        pressed = pressed || KeyInput::GetKeyDown(key);
    }
    for (KeyCode key : kRight) {
        right = right || KeyInput::GetKey(key);
        pressed = pressed || KeyInput::GetKeyDown(key);
    }
    if (_paused || !GameController::Instance() || GameController::IsGameOver() ||
        GameController::IsBurst())
        return;
    if (!GameController::IsGameStarted()) {
        // A key held on from the screen before starts nothing; a press does.
        if (!pressed) return;
        GameController::StartGameStatic();
        m_angle = m_player->transform().Rotation();
    }
    // Opposite keys held together cancel out, as does holding none.
    if (left == right) return;
    m_angle += (left ? 1.0f : -1.0f) * kKeyDegreesPerSecond * Engine::Time::DeltaTime();
}

void PlayerController::Update() {
    // A window resized or put fullscreen has another centre and other canvas units.
    if (_screenSize != Engine::Vector2(float(Engine::Screen::Width()), float(Engine::Screen::Height())))
        TakeScreen();
    if (GameController::Instance() && GameController::IsBurst() &&
        GameController::IsGameStarted()) {
        const float dt = Engine::Time::DeltaTime();
        _time += dt;
        m_angle += dt * m_curve.Evaluate(_time);
    } else {
        // Resetting the clock outside a burst makes the next one play the curve from its
        // beginning.
        _time = 0;
    }
    // Runs before the rotation is written, so a key's turn shows in the same frame.
    TurnByKeys();
    m_player->transform().SetRotation(m_angle);
}

}  // namespace Tarvo
