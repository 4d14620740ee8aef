#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/messaging/DialogPopupEvent.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/Handles.h"
#include "game/messaging/SkippableAdCompleteEvent.h"
#include "game/messaging/VideoAdCompleteEvent.h"

namespace Tarvo {

/// The end-of-level screen of the game scene. After a won level it plays the level-complete
/// banner, then shows at most one panel: the new skin the level unlocked, the continue offer
/// of a lost level that got half way (a rewarded video restarts it with that progress), or the
/// restart panel. It may also request one interstitial, ask once whether the player likes the
/// game and later show the rate-us popup. Every way out is `Close`, which reloads the scene
/// through the fade and tells the next level whether to start by itself. Every load of the game
/// scene makes a fresh one.
class GameOverController
    : public Engine::Component,
      public Handles<EndLevelEvent, VideoAdCompleteEvent, DialogPopupEvent,
                     SkippableAdCompleteEvent> {
public:
    /// Seconds the continue offer waits before restarting the level by itself.
    static constexpr float kContinueSeconds = 4;
    /// One new skin every kLevelsPerSkin levels won, up to kLastLevelSkin.
    static constexpr int kLevelsPerSkin = 3;
    static constexpr int kLastLevelSkin = 21;

    /// The skin a win of `p_level` unlocks.
    static int SkinOfLevel(int p_level);
    /// The first level whose win unlocks skin `p_skin` (2 to kLastLevelSkin).
    static int LevelUnlocking(int p_skin) { return (p_skin - 1) * kLevelsPerSkin; }

    // Scene wiring; none of it is owned.
    /// Root of the whole screen; hidden until a panel shows.
    Engine::Ref<Engine::GameObject> m_root;
    /// The continue offer's countdown ring: its fill runs from 0 to 1 over the countdown.
    Engine::Ref<Engine::Image> m_continueCounter;
    Engine::Ref<Engine::Image> m_skinUnlocked;
    Engine::Ref<Engine::Image> m_bonusIcon;
    Engine::Ref<Engine::Image> m_watchAdIcon;
    /// The new-skin panel.
    Engine::Ref<Engine::GameObject> m_skin;
    /// The continue offer (its button, countdown and icons); shown unless hidden here.
    Engine::Ref<Engine::GameObject> m_bonus;
    Engine::Ref<Engine::Text> m_bonusText;
    Engine::Ref<Engine::Text> m_closeText;
    /// The screen's title line.
    Engine::Ref<Engine::Text> m_scoreGameOver;
    /// Played when the continue offer opens.
    std::vector<Engine::Ref<Engine::AnimationPlayer>> m_closeButtons;
    Engine::Ref<Engine::AnimationPlayer> m_levelCompleteAnimation;
    /// The level-complete banner; its object shows and hides with it.
    Engine::Ref<Engine::Text> m_levelCompleteText;
    /// The rate-us popup (a `PopupRateUs`); hidden in the scene.
    Engine::Ref<Engine::GameObject> m_popupRateUs;

    template <class V>
    void Fields(V& v) {
        v("m_root", m_root);
        v("m_continueCounter", m_continueCounter);
        v("m_skinUnlocked", m_skinUnlocked);
        v("m_bonusIcon", m_bonusIcon);
        v("m_watchAdIcon", m_watchAdIcon);
        v("m_skin", m_skin);
        v("m_bonus", m_bonus);
        v("m_bonusText", m_bonusText);
        v("m_closeText", m_closeText);
        v("m_scoreGameOver", m_scoreGameOver);
        v("m_closeButtons", m_closeButtons);
        v("m_levelCompleteAnimation", m_levelCompleteAnimation);
        v("m_levelCompleteText", m_levelCompleteText);
        v("m_popupRateUs", m_popupRateUs);
    }

    template <class V>
    static void Messages(V& v) {
        v("GetBonus", &GameOverController::GetBonus);
        v("Close", &GameOverController::Close);
        v("Home", &GameOverController::Home);
    }

    /// The continue button: asks for the rewarded video when one is ready; nothing otherwise.
    void GetBonus();
    /// The panels' main button (restart, or go on after a new skin): reloads the game scene
    /// through the fade; the next level starts by itself when `p_autoStart`. Neither hides the
    /// screen nor stops the countdown.
    void Close(bool p_autoStart);
    /// The panels' home button: back to the menu, where the next attempt waits for a touch and
    /// the collection and the toggles are.
    void Home() { Reload(false); }

    void HandleEvent(const EndLevelEvent&);
    void HandleEvent(const VideoAdCompleteEvent& p_event);
    void HandleEvent(const DialogPopupEvent& p_event);
    void HandleEvent(const SkippableAdCompleteEvent&);

    /// The second step of the banner: "level ... complete".
    void LevelCompleteText();
    /// Builds the screen: a panel, or straight on to the next level.
    void UpdateDisplay();

    void Awake() override;
    void Update() override;

    /// Seconds left on the continue countdown; 0 while none runs.
    float ContinueTime() const { return _continueTime; }

private:
    void DisplaySkin(int p_skinUnlocked);
    void DisplayBonus();
    void DisplayRestart();
    void CheckReview();
    bool DisplayForcedAd();
    void ShowBanner(bool p_shown);
    void TiltBanner();
    /// Every way out: the screen's own (the countdown, a video, an owned skin) and the buttons'.
    void Reload(bool p_autoStart);

    bool _success = false;
    bool _autoClose = false;
    float _continueTime = 0;
    /// An interstitial was requested or a rewarded video earned: no further interstitial.
    bool _adWatched = false;
};

}  // namespace Tarvo
