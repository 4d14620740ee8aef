#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeDialog.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {
class AudioSource;
}

namespace Tarvo {

/// Stops play while the player is away or asks for a break, and asks before quitting.
///
/// Play stops when the window loses focus or is minimised during a level (or a level starts
/// while it is), on P or Space, and on the back key (Escape): the game's time stands still (time
/// scale 0), so nothing moves and no time piles up, the sounds hold where they are, and
/// `m_overlay` asks for a tap to go on. The
/// tap, or P or Space again, resumes; the tap lands on the overlay, so it turns nothing, and a
/// finger held through the pause must be pressed again (`PauseEvent`). From the menu the back key
/// asks whether to quit on the desktop; a phone's publisher SDK asks its own question there.
/// The HUD's pause button pauses too (a phone has no keys), and the overlay's buttons resume,
/// restart the level at once or go home to its menu; play stays stopped through the fade.
/// Sits on the root of the pause overlay's canvas in the game scene.
class GamePause : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kTitleKey = "quit.title";
    static constexpr const char* kMessageKey = "quit.message";
    /// The message instead while saving the profile fails.
    static constexpr const char* kSaveFailedKey = "save.failed";
    static constexpr const char* kYesKey = "quit.yes";
    static constexpr const char* kNoKey = "quit.no";

    /// Shown while paused; it covers the screen and takes the tap. Not owned.
    Engine::Ref<Engine::GameObject> m_overlay;

    template <class V>
    void Fields(V& v) {
        v("m_overlay", m_overlay);
    }
    template <class V>
    static void Messages(V& v) {
        v(Engine::NativeDialog::kResultMethod, &GamePause::OnDialogResult);
        v("Resume", &GamePause::Resume);
        v("Restart", &GamePause::Restart);
        v("Home", &GamePause::Home);
    }

    /// Whether the live pause component holds play stopped.
    static bool IsPaused();
    /// The HUD's pause button: pauses the live pause component's level while it is in play.
    static void PauseFromButton();
    /// Whether the quit question is waiting for its answer.
    bool Asking() const { return _asking; }

    void Pause();
    void Resume();
    /// The overlay's buttons: the level again from its start, at once, or its menu; the level
    /// left behind ends unsaved, as a quit does.
    void Restart();
    void Home();
    void AskToQuit();
    /// The quit question's answer: "yes" quits, anything else goes back to the menu.
    void OnDialogResult(const std::string& p_result);

    void OnPointerClick(const Engine::PointerEventData& p_event) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<GamePause> _instance;

    // Time stands still while paused and while the quit question waits (an automatic start
    // must not begin a level behind it).
    void Freeze();
    void Thaw();
    // The sources sounding when play stopped; only those go on again.
    void HoldSounds();
    void ReleaseSounds();
    void Leave(bool p_autoStart);

    bool _paused = false;
    bool _asking = false;
    bool _frozen = false;
    bool _leaving = false;  // a restart or home is fading out
    float _timeScale = 1;  // before the freeze
    std::vector<Engine::Ref<Engine::AudioSource>> _held;
};

}  // namespace Tarvo
