/*
 * Runs what follows the end of a level, driven by events and delayed calls. An EndLevelEvent
 * stores the result and schedules UpdateDisplay, which either reloads the scene at once or fills
 * one panel and shows the root last. _continueTime links the continue offer to Update: while it is
 * positive the countdown runs, and setting it to zero cancels the automatic restart. Review
 * answers change the profile, while ad results may bring the screen back or leave it. The ways out
 * meet in Reload, which stores the auto-start choice before loading the active scene again.
 */
#include "game/ui/GameOverController.h"

#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/AdSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TextWidgets.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LevelNumberText.h"
#include "game/messaging/NotificationSystem.h"
#include "game/ui/PopupView.h"
#include "game/ui/SceneSystem.h"
#include "game/ui/ShownFrameLog.h"

namespace Tarvo {

namespace {

constexpr float kLevelCompleteTextDelay = 1.0f;
// Counted from the end of the level, like the text delay above: the second banner step comes at 1
// s and so has 2.5 s on screen before the display is built.
constexpr float kDisplayDelayAfterWin = 3.5f;
constexpr float kDisplayDelayAfterLoss = 1.0f;
constexpr float kBannerTilt = 10;
// The continue offer needs this much of the level done.
constexpr int kContinuePercent = 50;
// Where the skin pictures' list keeps the continue button's icon.
constexpr size_t kBonusIconIndex = 26;
// The forced interstitial: from this level on, once enough was played.
constexpr int kForcedAdLevel = 3;
// The seconds must be exceeded while the games need only be reached: 24 seconds with 2 games is
// not enough, 25 seconds or 3 games is.
constexpr int kForcedAdSeconds = 24;
constexpr int kForcedAdGames = 3;
// What a review answer moves the next question by, in levels.
constexpr int kAskLikeAfterYes = 2;
constexpr int kAskLikeAfterNo = 5;

std::string Localised(std::string_view p_key) {
    return LanguageManager::GetStringForKey(p_key);
}

// An empty reference is skipped, so a panel left unwired in the scene does no harm here.
void SetShown(const Engine::Ref<Engine::GameObject>& p_object, bool p_shown) {
    if (Engine::GameObject* object = p_object.Get()) object->SetActive(p_shown);
}

}  // namespace

// Integer division makes the steps: levels 1 and 2 give skin 1, levels 3 to 5 give skin 2, and
// level 60 gives 21. From there the minimum holds it, so level 63 gives 21 and not 22.
int GameOverController::SkinOfLevel(int p_level) {
    return std::min(kLastLevelSkin, p_level / kLevelsPerSkin + 1);
}

void GameOverController::Awake() {
    NotificationSystem::Subscribe(this);
    ShownFrameLog::LevelLoaded();
}

void GameOverController::Update() {
    // Zero means that no countdown runs, so this check also keeps the reload below from repeating
    // in later frames.
    if (!GameController::Instance() || !GameController::IsGameOver() || _continueTime <= 0) return;
    _continueTime -= Engine::Time::DeltaTime();
    // The factor 0.25 is one over kContinueSeconds: 4 s left gives 0, 2 s gives 0.5 and 0 s gives
    // 1. Changing the duration means changing this factor too.
    if (Engine::Image* counter = m_continueCounter.Get())
        counter->m_fillAmount = 1 - 0.25f * _continueTime;
    if (_continueTime <= 0) Reload(true);
}

// ---- the sequence ----

void GameOverController::HandleEvent(const EndLevelEvent&) {
    // Kept in a member because the delayed UpdateDisplay, CheckReview and Close still need the
    // result later.
    _success = GameController::Success();
    if (_success) {
        ShowBanner(true);
        TiltBanner();
        SetText(m_levelCompleteText,
                Localised(fmt::format("title.congratulation{}", Engine::Random::Range(1, 5))));
        if (Engine::AnimationPlayer* animation = m_levelCompleteAnimation.Get()) {
            animation->Rewind();
            animation->Play();
        }
        Invoke(this, &GameOverController::LevelCompleteText, kLevelCompleteTextDelay,
               "LevelCompleteText");
    }
    // Scheduled after a loss as well, with the shorter delay, since no banner plays then.
    Invoke(this, &GameOverController::UpdateDisplay,
           _success ? kDisplayDelayAfterWin : kDisplayDelayAfterLoss, "UpdateDisplay");
}

// Reuses the banner's text and animation for the second step, so the animation is rewound before
// it plays again.
void GameOverController::LevelCompleteText() {
    TiltBanner();
    const UserData* user = Game::User();
    SetText(m_levelCompleteText, LevelNumberText("title.levelcompleted", user ? user->m_level : 0));
    if (Engine::AnimationPlayer* animation = m_levelCompleteAnimation.Get()) {
        animation->Rewind();
        animation->Play();
    }
}

void GameOverController::UpdateDisplay() {
    _autoClose = false;
    const UserData* user = Game::User();
    if (!user) return;
    const int level = user->m_level;
    // Gives for example the word for level, then 7, with 62% on the line below. A win that unlocks
    // a skin replaces this text further down.
    SetText(m_scoreGameOver, fmt::format("{} {}\n{}%", Localised("title.level"), level,
                                         GameController::Percent()));
    if (_success) {
        const int skin = SkinOfLevel(level);
        // Between two unlocks there is nothing to show: level 3 brings skin 2, and at level 4 the
        // same skin is already owned, so play goes straight on. This must be asked before
        // DisplaySkin adds the skin.
        if (Game::HasSkin(skin)) {
            Reload(true);
            return;
        }
        // Reached only by a win with a new skin, so the review question and the rate-us popup come
        // up at these levels alone.
        CheckReview();
        SetText(m_scoreGameOver, Localised("title.newskin"));
        Engine::Log::Info("xxxxxxxxxxxxxxxxxxx");
        DisplaySkin(skin);
        DisplayForcedAd();
        return;
    }
    // All three conditions are needed: at 49%, without a ready video or with no continue
    // available, the loss falls through to the restart panel. The offer returns before
    // DisplayForcedAd, so it is not combined with an interstitial.
    if (AdSystem::IsReadyAdVideo() && GameController::Percent() >= kContinuePercent &&
        GameController::ContinueAvailable()) {
        DisplayBonus();
        return;
    }
    DisplayRestart();
    DisplayForcedAd();
}

void GameOverController::DisplaySkin(int p_skinUnlocked) {
    ShowBanner(false);
    if (!Game::HasSkin(p_skinUnlocked)) {
        Engine::Log::Info(fmt::format("获得新球 ： {}", p_skinUnlocked));
        Game::AddSkin(p_skinUnlocked);
    }
    // The new skin is also selected at once, replacing the player's earlier choice.
    if (UserData* user = Game::User()) user->m_skinSelected = p_skinUnlocked;
    if (const std::shared_ptr<GameData> data = Game::Data())
        if (std::shared_ptr<Engine::Sprite> picture = data->SkinSprite(p_skinUnlocked))
            if (Engine::Image* image = m_skinUnlocked.Get()) image->m_sprite = std::move(picture);
    SetText(m_closeText, Localised("button.continue"));
    SetShown(m_bonus, false);
    SetShown(m_skin, true);
    SetShown(m_root, true);
}

void GameOverController::DisplayBonus() {
    ShowBanner(false);
    SetShown(m_skin, false);
    // Starts the countdown that Update runs down; from here the level restarts by itself unless
    // GetBonus clears it.
    _continueTime = kContinueSeconds;
    if (Engine::Image* counter = m_continueCounter.Get()) counter->m_fillAmount = 1;
    SetText(m_bonusText, Localised("button.continue"));
    // The list's size is checked before indexing, so a shorter list leaves the button's icon as it
    // is.
    if (const std::shared_ptr<GameData> data = Game::Data())
        if (data->m_skinAtlas_Sprite.size() > kBonusIconIndex)
            if (Engine::Image* icon = m_bonusIcon.Get())
                icon->m_sprite = data->m_skinAtlas_Sprite[kBonusIconIndex];
    SetText(m_closeText, Localised("button.restart"));
    if (Engine::Image* watch = m_watchAdIcon.Get()) watch->gameObject().SetActive(true);
    for (const Engine::Ref<Engine::AnimationPlayer>& animation : m_closeButtons)
        if (Engine::AnimationPlayer* player = animation.Get()) player->Play();
    SetShown(m_root, true);
}

void GameOverController::DisplayRestart() {
    ShowBanner(false);
    SetShown(m_bonus, false);
    SetShown(m_skin, false);
    SetText(m_closeText, Localised("button.restart"));
    SetShown(m_root, true);
}

// Requests an interstitial if none was requested yet, one is ready and the profile passes both the
// level and the played-time or games limit. The panel is already showing when this runs.
bool GameOverController::DisplayForcedAd() {
    const UserData* user = Game::User();
    if (_adWatched || !AdSystem::IsReadySkippableVideo() || !user ||
        user->m_level < kForcedAdLevel ||
        !(user->m_forcedAd > kForcedAdSeconds || user->m_forcedAdGameCount >= kForcedAdGames))
        return false;
    // Set with the request, not with its completion, so this screen asks for one at most.
    _adWatched = true;
    AdSystem::DisplayAdSkippableVideo();
    return true;
}

void GameOverController::CheckReview() {
    UserData* user = Game::User();
    // m_askLike is the level from which the question may be asked; the dialog's answer pushes it
    // further on.
    if (!_success || !user || user->m_level < user->m_askLike) return;
    if (user->m_like) {
        if (user->m_review) return;
        // Noted when the popup is shown, whatever the player then does with it, so later calls
        // return above.
        user->m_review = true;
        SetShown(m_popupRateUs, true);
        return;
    }
    PopupView::CreateDialogPopup("", Localised("title.askreview"), Localised("general.yes"),
                                 Localised("general.no"), &gameObject());
}

// ---- the ways out ----

void GameOverController::GetBonus() {
    if (!AdSystem::IsReadyAdVideo()) return;
    // Stops the countdown, otherwise Update could reload the scene while the video is playing.
    _continueTime = 0;
    // Hidden first: off a phone the video's outcome arrives before the request returns, and a
    // failed one must find the screen to bring back.
    SetShown(m_root, false);
    AdSystem::DisplayAdVideo(this);
}

void GameOverController::HandleEvent(const VideoAdCompleteEvent& p_event) {
    // Only the video this screen asked for: the collection's unlock videos are not continues.
    if (p_event.m_sender != Engine::Ref<Engine::Object>(this)) return;
    if (p_event.m_complete) {
        _adWatched = true;
        // Stores the progress as a fraction for the restarted level: 62% becomes 0.62. It has to
        // be written before the reload.
        if (UserData* user = Game::User())
            user->m_continue = static_cast<float>(GameController::Percent()) / 100.0f;
        Reload(true);
        return;
    }
    // The video was not completed: the screen returns, with the offer only if another video is
    // ready. The countdown stays at zero, so the player now has to choose.
    SetShown(m_root, true);
    SetShown(m_bonus, AdSystem::IsReadyAdVideo());
}

void GameOverController::HandleEvent(const DialogPopupEvent& p_event) {
    UserData* user = Game::User();
    if (!user) return;
    // With m_askLike at 6, yes moves it to 8 and no to 11. After a yes, m_like makes CheckReview
    // show the rate-us popup instead of asking again.
    if (p_event.m_ok) {
        user->m_like = true;
        user->m_askLike += kAskLikeAfterYes;
    } else {
        user->m_askLike += kAskLikeAfterNo;
    }
}

void GameOverController::HandleEvent(const SkippableAdCompleteEvent&) {
    // _autoClose is set by Reload, so an interstitial that ends while the player is still looking
    // at a panel does not close it.
    if (_autoClose) Reload(true);
}

void GameOverController::Close(bool p_autoStart) {
    // Only a tapped restart after a loss is logged; the countdown and Home call Reload directly
    // and pass this by.
    if (!_success && p_autoStart) ShownFrameLog::RestartTapped();
    Reload(p_autoStart);
}

void GameOverController::Reload(bool p_autoStart) {
    _autoClose = true;
    Game::SetAutoStart(p_autoStart);
    SceneSystem::Load(Engine::SceneManager::ActiveScene().Name());
}

// ---- the banner ----

void GameOverController::ShowBanner(bool p_shown) {
    // Works on the text's object, so hiding the banner for a panel also takes its text off the
    // screen.
    if (Engine::Text* banner = m_levelCompleteText.Get()) banner->gameObject().SetActive(p_shown);
}

void GameOverController::TiltBanner() {
    // Each banner step draws its side anew, so the two steps may lean the same way or opposite
    // ways.
    const float tilt = Engine::Random::Range(0, 2) == 0 ? -kBannerTilt : kBannerTilt;
    if (Engine::Text* banner = m_levelCompleteText.Get()) banner->transform().SetLocalRotation(tilt);
}

}  // namespace Tarvo
