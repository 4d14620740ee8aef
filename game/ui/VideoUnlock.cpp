#include "game/ui/VideoUnlock.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/SelectSkinEvent.h"

namespace Tarvo {
namespace {

// Owns and wears the skin from now on.
void Choose(int p_id) {
    if (!Game::HasSkin(p_id)) Game::AddSkin(p_id);
    Game::User()->m_skinSelected = p_id;
    NotificationSystem::Publish(SelectSkinEvent());
}

}  // namespace

void VideoUnlock::OnEnable() {
    const std::shared_ptr<GameData> data = Game::Data();
    if (Engine::Image* preview = m_preview.Get(); preview && data)
        if (std::shared_ptr<Engine::Sprite> sprite = data->SkinSprite(isVideoID))
            preview->m_sprite = std::move(sprite);
}

void VideoUnlock::VideoUnlockClick() {
    if (!Game::User()) return;
    const int id = isVideoID;
    if (id < 1) {
        Engine::Log::Warning("VideoUnlock: no skin to unlock (" + std::to_string(id) + ")");
        return;
    }
    if (!Engine::Application::OnAndroid()) {
        if (Game::HasSkin(id)) return;
        Choose(id);
        gameObject().SetActive(false);
        Game::SaveUser();
        return;
    }
    // The publisher facade keeps one callback: a request now would take the answer of the
    // video that the end-of-level screen is waiting for.
    if (AdSystem::IsWatching()) return;
    // The skin asked for, not whatever the panel shows when the answer comes; the panel may
    // be gone by then (the scene reloaded).
    Ad::AdsSystem::GetInstance().ShowVideo(
        [panel = Engine::Ref<Engine::GameObject>(&gameObject()), id](const std::string& result) {
            if (result != "SUCCEED" || !Game::User()) return;
            Choose(id);
            if (panel) panel->SetActive(false);
        });
}

}  // namespace Tarvo
