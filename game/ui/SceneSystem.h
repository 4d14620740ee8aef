#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "game/ui/FadeMode.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Tarvo {

/// The full-screen overlay that covers the screen while one scene replaces another, and a
/// second overlay for short flashes. Placed once in the start scene: the first one to wake is
/// the instance and survives every scene load; later ones stay inert. Every operation is static
/// and acts on the instance; fades and flashes advance by the smoothed frame time, so a slow
/// frame does not make them jump.
class SceneSystem : public Engine::Component {
public:
    using Callback = std::function<void()>;

    /// Opacity over normalised time 0..1 of the fades and the flash; rises from 0 to 1.
    Engine::Curve m_animationCurve;
    /// Seconds of one fade, out or in; must be above 0.
    float m_time = 0.5f;
    /// The fade overlay; hidden while no fade runs. Not owned.
    Engine::Ref<Engine::GameObject> m_root;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    /// The flash overlay. Not owned.
    Engine::Ref<Engine::GameObject> m_rootFlash;
    Engine::Ref<Engine::CanvasGroup> m_canvasGroupFlash;

    template <class V>
    void Fields(V& v) {
        v("m_animationCurve", m_animationCurve);
        v("m_time", m_time);
        v("m_root", m_root);
        v("m_canvasGroup", m_canvasGroup);
        v("m_rootFlash", m_rootFlash);
        v("m_canvasGroupFlash", m_canvasGroupFlash);
    }

    /// The live instance, or null.
    static SceneSystem* Instance() { return _instance.Get(); }

    /// Fades out, loads `p_sceneName` in place of the active scene while the screen is covered,
    /// fades in.
    static void Load(const std::string& p_sceneName);
    /// Fades out, runs `p_onTransition` while the screen is covered, fades in. When the screen
    /// is covered already (or being covered), runs it at once and fades in; a transition asked
    /// for during a fade out replaces the one pending.
    static void StartFadeInOut(Callback p_onTransition);
    /// Starts one fade; `p_onFadeFinish` (may be empty) runs when it ends, replacing any pending.
    /// Nothing without an instance.
    static void StartFade(FadeMode p_fade, Callback p_onFadeFinish);
    /// One flash of `p_timeFlash` seconds: half rising, half falling. Nothing without an instance
    /// or with reduced motion.
    static void FlashEffect(float p_timeFlash);

    /// Direction of the fade last started on the instance (`In` without one).
    static FadeMode Fade();
    /// A fade is running on the instance.
    static bool Fading();

    void Awake() override;
    void Update() override;

private:
    void UpdateFlash(float p_step);
    void UpdateFade(float p_step);

    static inline Engine::Ref<SceneSystem> _instance;

    float _timeFlash = 0;
    float _currentFlashTime = 0;
    float _currentTime = 0;
    FadeMode _fade = FadeMode::In;
    Callback _onFadeFinish;
};

}  // namespace Tarvo
