#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerHandlers.h"
#include "game/messaging/Handles.h"
#include "game/messaging/PauseEvent.h"

namespace Tarvo {

/// Turns the ring as if the finger pushed a wheel centred on the middle of the screen. Sits on
/// a UI element over the play area; positions are taken in the canvas's reference units so a
/// drag turns the ring alike on every resolution. The first touch owns the ring: another finger
/// or button that goes down meanwhile is ignored until it lifts. A pause lets go of the touch,
/// so a finger held through it turns nothing until it is pressed again. The keys turn it too,
/// at a finger's quick turning speed: the left arrow, A or a controller's left
/// counter-clockwise, the right arrow, D or its right clockwise; a press of one starts the
/// level as a touch does.
class PlayerController : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IDragHandler,
                         public Engine::IPointerUpHandler,
                         public Handles<PauseEvent> {
public:
    /// Supplies the reference resolution and the width-or-height match weight.
    Engine::Ref<Engine::CanvasScaler> m_canvasScaler;
    /// The ring of balls; rotated every frame.
    Engine::Ref<Engine::GameObject> m_player;
    /// The ring's angle in degrees, counter-clockwise; never wrapped.
    float m_angle = 0;
    /// Degrees of turn per canvas unit of drag.
    float m_coefSensitivity = 0.5f;
    /// Spin speed in degrees per second against the time since the success spin began.
    Engine::Curve m_curve;

    template <class V>
    void Fields(V& v) {
        v("m_canvasScaler", m_canvasScaler);
        v("m_player", m_player);
        v("m_angle", m_angle);
        v("m_coefSensitivity", m_coefSensitivity);
        v("m_curve", m_curve);
    }

    /// Degrees a second the turning keys turn the ring: as fast as a quick finger.
    static constexpr float kKeyDegreesPerSecond = 720;

    /// Screen pixels to canvas units: divided by a linear blend of the width and height scales.
    Engine::Vector2 UnscaleEventDelta(Engine::Vector2 p_vec) const;

    void OnPointerDown(const Engine::PointerEventData& p_event) override;
    void OnDrag(const Engine::PointerEventData& p_event) override;
    void OnPointerUp(const Engine::PointerEventData& p_event) override;
    void HandleEvent(const PauseEvent& p_event);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr int kNoPointer = -1;

    /// Takes the screen's size and centre, and lets go of a touch measured in the old units.
    void TakeScreen();
    void TurnByKeys();

    float _lastPosX = 0;  // last pointer position seen, canvas units
    float _lastPosY = 0;
    Engine::Vector2 _anchor{0, 0};      // screen centre, canvas units
    Engine::Vector2 _screenSize{0, 0};  // pixels, taken once
    float _time = 0;                    // seconds since the success spin began
    int _pointerId = kNoPointer;        // the touch that turns the ring
    bool _paused = false;
};

}  // namespace Tarvo
