/*
 * Stops and restarts play by holding the global time scale and the sounding audio sources. Pause
 * and the quit question both stop time through Freeze, and _frozen makes sure the scale is saved
 * once and restored once. LateUpdate turns window state and keys into these calls, while buttons
 * and taps arrive through the public methods. Restart and Home leave the pause in force while the
 * scene loads, and OnDestroy then gives back sound and time.
 */
#include "game/ui/GamePause.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/KeyInput.h"
#include "game/data/Game.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LanguageManager.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/PauseEvent.h"
#include "game/ui/SceneSystem.h"

namespace Tarvo {
namespace {

using Engine::KeyCode;
using Engine::KeyInput;

// False both in the menu and on the end-of-level screen, so neither can be paused.
bool InPlay() {
    return GameController::IsGameStarted() && !GameController::IsGameOver();
}

}  // namespace

// Without a live component the answer is false.
bool GamePause::IsPaused() {
    const GamePause* pause = _instance.Get();
    return pause && pause->_paused;
}

void GamePause::PauseFromButton() {
    if (GamePause* pause = _instance.Get(); pause && InPlay()) pause->Pause();
}

void GamePause::Awake() {
    // The static entry points reach the component through this reference; the latest one to wake
    // takes it over.
    _instance = Engine::Ref<GamePause>(this);
    if (m_overlay) m_overlay->SetActive(false);
}

void GamePause::Freeze() {
    // A second freeze would save the scale 0 set by the first, and Thaw would then restore 0 and
    // leave the game standing.
    if (_frozen) return;
    _frozen = true;
    _timeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
}

void GamePause::Thaw() {
    if (!_frozen) return;
    _frozen = false;
    Engine::Time::SetTimeScale(_timeScale);
}

// Remembers only the sources it pauses itself, so one that was already silent is not started by
// the resume.
void GamePause::HoldSounds() {
    for (Engine::AudioSource* source :
         Engine::Runtime::Current().FindObjectsOfType<Engine::AudioSource>())
        if (source->IsPlaying()) {
            source->Pause();
            _held.emplace_back(source);
        }
}

void GamePause::ReleaseSounds() {
    // The list is emptied before the loop, so a later call, such as the one in OnDestroy, finds
    // nothing to release. Sources destroyed in the meantime give null and are skipped.
    for (const Engine::Ref<Engine::AudioSource>& held : std::exchange(_held, {}))
        if (Engine::AudioSource* source = held.Get()) source->UnPause();
}

void GamePause::Pause() {
    if (_paused) return;
    _paused = true;
    Freeze();
    HoldSounds();
    if (m_overlay) m_overlay->SetActive(true);
    Engine::Log::Info("Paused");
    // Published last, so a handler that asks IsPaused already gets the new state; Resume keeps the
    // same order.
    NotificationSystem::Publish(PauseEvent(true));
}

void GamePause::Resume() {
    // Refused once a restart or home is under way, so a tap or key cannot set the old level moving
    // again.
    if (!_paused || _leaving) return;
    _paused = false;
    if (m_overlay) m_overlay->SetActive(false);
    ReleaseSounds();
    Thaw();
    Engine::Log::Info("Resumed");
    NotificationSystem::Publish(PauseEvent(false));
}

void GamePause::Restart() {
    Leave(true);
}

void GamePause::Home() {
    Leave(false);
}

// Works only from a pause and only once. _paused stays set and nothing is thawed here; OnDestroy
// does that when the scene goes.
void GamePause::Leave(bool p_autoStart) {
    if (!_paused || _leaving) return;
    _leaving = true;
    Engine::Log::Info(p_autoStart ? "Restart from the pause" : "Home from the pause");
    Game::SetAutoStart(p_autoStart);
    SceneSystem::Load(Engine::SceneManager::ActiveScene().Name());
}

void GamePause::AskToQuit() {
    // One question at a time: a further back key while the dialog is open does nothing.
    if (_asking) return;
    _asking = true;
    // The object's name passed below is where the dialog sends its answer, which arrives in
    // OnDialogResult.
    Freeze();
    // The message says the progress is kept only while it is.
    Engine::NativeDialog::Show({LanguageManager::GetStringForKey(kTitleKey),
                                LanguageManager::GetStringForKey(
                                    Game::SavingFails() ? kSaveFailedKey : kMessageKey),
                                LanguageManager::GetStringForKey(kYesKey),
                                LanguageManager::GetStringForKey(kNoKey)},
                               gameObject().Name());
}

void GamePause::OnDialogResult(const std::string& p_result) {
    // An answer nobody waits for is dropped, so it can neither quit nor thaw.
    if (!_asking) return;
    _asking = false;
    if (p_result == Engine::NativeDialog::kYes) {
        Engine::Log::Info("The player quits");
        Engine::Application::Quit();
        return;
    }
    // If a pause began while the question was open, time stays frozen and Resume thaws it.
    if (!_paused) Thaw();
}

void GamePause::OnPointerClick(const Engine::PointerEventData&) {
    Resume();  // a tap beside the buttons
}

void GamePause::LateUpdate() {
    // After the delayed calls, so that a level that starts while the window is away (an
    // automatic start) stops before any of its time passes.
    if (!_paused && InPlay() && Engine::ApplicationPause::IsPaused()) Pause();
    // Either key toggles; in the menu and after the level's end both do nothing.
    if (KeyInput::GetKeyDown(KeyCode::P) || KeyInput::GetKeyDown(KeyCode::Space)) {
        if (_paused)
            Resume();
        else if (InPlay())
            Pause();
    }
    // The back key, on its release as the advert facade reads it.
    if (KeyInput::GetKeyUp(KeyCode::Escape) && !_paused) {
        // During a level the back key pauses, and before one it asks to quit on the desktop. On
        // the end-of-level screen neither branch applies.
        if (InPlay())
            Pause();
        else if (!GameController::IsGameStarted() &&
                 Engine::Application::GetPlatform() == Engine::Application::Platform::Desktop)
            AskToQuit();
    }
}

void GamePause::OnDestroy() {
    // The scene goes while paused: the next one starts with time and sound running.
    ReleaseSounds();
    // The time scale outlives the scene, so without this the next one would start at 0.
    Thaw();
}

}  // namespace Tarvo
