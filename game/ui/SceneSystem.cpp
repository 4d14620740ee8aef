/*
 * Runs two overlays, a fade and a flash, from one surviving instance, each driven by its own
 * countdown. The static calls only set state: they activate an overlay, load its countdown and,
 * for a fade, store a callback. Update then lowers the countdowns and writes the opacity. A full
 * transition is two fades chained by that callback: out, the caller's work, in.
 */
#include "game/ui/SceneSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarvo {

void SceneSystem::Awake() {
    if (_instance) return;  // a later copy stays idle: nothing starts a fade on it
    _instance = Engine::Ref<SceneSystem>(this);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// The lambda holds its own copy of the name, since it usually runs a whole fade later, when the
// caller's string may be gone.
void SceneSystem::Load(const std::string& p_sceneName) {
    StartFadeInOut([p_sceneName] { Engine::SceneManager::LoadScene(p_sceneName); });
}

void SceneSystem::StartFadeInOut(Callback p_onTransition) {
    SceneSystem* instance = Instance();
    if (!instance) {
        Engine::Log::Error("SceneSystem: a scene transition was asked for before the start scene "
                           "placed the overlay; ignored");
        return;
    }
    // Out stays set after a fade out has ended, so this covers both a covered screen and one still
    // being covered. Starting the fade in with an empty callback drops the transition that was
    // pending.
    if (instance->_fade == FadeMode::Out) {
        if (p_onTransition) p_onTransition();
        StartFade(FadeMode::In, {});
        return;
    }
    StartFade(FadeMode::Out, [transition = std::move(p_onTransition)] {
        if (transition) transition();
        StartFade(FadeMode::In, {});
    });
}

void SceneSystem::StartFade(FadeMode p_fade, Callback p_onFadeFinish) {
    SceneSystem* instance = Instance();
    if (!instance) return;
    if (Engine::GameObject* root = instance->m_root.Get()) root->SetActive(true);
    instance->_fade = p_fade;
    // The countdown runs from m_time to 0, and 0 means that no fade is running.
    instance->_currentTime = instance->m_time;
    instance->_onFadeFinish = std::move(p_onFadeFinish);
}

void SceneSystem::FlashEffect(float p_timeFlash) {
    SceneSystem* instance = Instance();
    // Reduced motion suppresses flashes only; fades still run, because scene transitions depend on
    // their callbacks.
    if (!instance || Engine::ReducedMotion::Active()) return;
    instance->_timeFlash = p_timeFlash;
    if (Engine::GameObject* root = instance->m_rootFlash.Get()) root->SetActive(true);
    instance->_currentFlashTime = p_timeFlash;
}

FadeMode SceneSystem::Fade() {
    const SceneSystem* instance = Instance();
    return instance ? instance->_fade : FadeMode::In;
}

bool SceneSystem::Fading() {
    const SceneSystem* instance = Instance();
    return instance && instance->_currentTime > 0;
}

void SceneSystem::Update() {
    const float step = Engine::Time::SmoothDeltaTime();
    UpdateFlash(step);
    UpdateFade(step);
}

void SceneSystem::UpdateFlash(float p_step) {
    if (_currentFlashTime <= 0) return;
    // A flash of 0.4 s has a half of 0.2: with 0.3 left it is rising at t = 0.5, with 0.1 left it
    // is falling at t = 0.5.
    const float half = _timeFlash * 0.5f;
    _currentFlashTime = std::max(_currentFlashTime - p_step, 0.0f);
    Engine::CanvasGroup* group = m_canvasGroupFlash.Get();
    if (_currentFlashTime >= half) {
        const float t = 1 - (_currentFlashTime - half) / half;
        if (group) group->m_alpha = m_animationCurve.Evaluate(t);
        return;
    }
    const float t = 1 - _currentFlashTime / half;
    if (group) group->m_alpha = 1 - m_animationCurve.Evaluate(t);
    if (t >= 1)
        if (Engine::GameObject* root = m_rootFlash.Get()) root->SetActive(false);
}

void SceneSystem::UpdateFade(float p_step) {
    if (_currentTime <= 0) return;
    // Clamping to exactly 0 makes t exactly 1 on the last step, so the end below is reached once
    // per fade, however long the frame.
    _currentTime = std::max(_currentTime - p_step, 0.0f);
    const float t = 1 - _currentTime / m_time;
    const float c = m_animationCurve.Evaluate(t);
    if (Engine::CanvasGroup* group = m_canvasGroup.Get())
        group->m_alpha = _fade == FadeMode::Out ? c : 1 - c;
    if (t < 1) return;
    // After a fade out the overlay stays active and keeps the screen covered until a fade in ends.
    if (_fade == FadeMode::In)
        if (Engine::GameObject* root = m_root.Get()) root->SetActive(false);
    // A copy: the callback usually starts the next fade, which replaces the stored one.
    if (Callback finish = _onFadeFinish) finish();
}

}  // namespace Tarvo
