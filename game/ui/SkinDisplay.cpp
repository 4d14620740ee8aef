/*
 * Paints one collection cell and handles its tap. SetSkin must come before SetSelect, which looks
 * up ownership and the unlocking level by the stored id. A tap on an owned skin changes the user's
 * selection and announces it; a tap on a locked one at most opens the video panel. Neither
 * repaints the cell, which waits for the next SetSelect.
 */
#include "game/ui/SkinDisplay.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/messaging/NotificationSystem.h"
#include "game/localisation/LevelNumberText.h"
#include "game/messaging/SelectSkinEvent.h"
#include "game/ui/GameOverController.h"
#include "game/ui/VideoUnlock.h"

namespace Tarvo {
namespace {

constexpr const char* kEffect = "_Effect";

// Skips an unset reference, so optional marks need no check at the call.
void Show(const Engine::Ref<Engine::Graphic>& p_graphic, bool p_shown) {
    if (Engine::Graphic* graphic = p_graphic.Get()) graphic->SetEnabled(p_shown);
}

}  // namespace

void SkinDisplay::Awake() {
    if (Engine::Image* image = m_image.Get(); image && image->m_material)
        image->m_material = Engine::Material::CopyOf(*image->m_material);
}

void SkinDisplay::SetSkin(int p_id) {
    // Stored before the data check, so the id is right even when no picture can be found.
    _id = p_id;
    const std::shared_ptr<GameData> data = Game::Data();
    if (!data) return;
    if (Engine::Image* image = m_image.Get())
        if (std::shared_ptr<Engine::Sprite> sprite = data->SkinSprite(p_id))
            image->m_sprite = std::move(sprite);
}

void SkinDisplay::SetSelect(bool p_selected) {
    _selected = p_selected;
    Show(m_check, p_selected);
    const bool owned = Game::HasSkin(_id);
    for (const auto& decoration : m_skinColorDisplay) {
        if (!decoration) continue;
        // A locked cell keeps type 0 even when p_selected is true.
        decoration->m_type = owned && p_selected ? 1 : 0;
        decoration->UpdateDisplay();
    }
    if (Engine::Image* image = m_image.Get()) {
        if (!owned) image->m_color = {0, 0, 0, 1};
        if (image->m_material) image->m_material->SetFloat(kEffect, owned ? 0.0f : 1.0f);
    }
    // At most one mark shows: a locked skin 15 gets the video mark, a locked skin 16 the lock mark
    // and the hint, an owned skin neither.
    Show(m_videoMark, !owned && _id <= kHighestVideoSkin);
    Show(m_lockMark, !owned && _id > kHighestVideoSkin);
    if (Engine::Text* hint = m_lockHint.Get()) {
        const bool shown = !owned && _id > kHighestVideoSkin;
        hint->SetEnabled(shown);
        if (shown)
            hint->m_text =
                LevelNumberText("collection.winlevel", GameOverController::LevelUnlocking(_id));
    }
}

void SkinDisplay::Select() {
    if (Game::HasSkin(_id)) {
        Engine::Log::Info("换球");
        // The selection is written before the event goes out, so a listener that reads the user
        // during the event finds the new skin.
        Game::User()->m_skinSelected = _id;
        NotificationSystem::Publish(SelectSkinEvent());
        Game::SaveUser();
        return;
    }
    if (_id > kHighestVideoSkin) return;  // won only by playing
    Engine::Log::Info("看视频解锁ID：  " + std::to_string(_id));
    const GameController* controller = GameController::Instance();
    Engine::GameObject* panel = controller ? controller->videoAD.Get() : nullptr;
    if (!panel) {
        Engine::Log::Warning("SkinDisplay: the game controller has no video-unlock panel");
        return;
    }
    // The id first: the panel shows the skin it unlocks as it opens.
    if (VideoUnlock* unlock = panel->GetComponent<VideoUnlock>()) unlock->isVideoID = _id;
    // Nothing is unlocked yet: the panel grants and selects the skin itself once its watch button
    // has been used.
    panel->SetActive(true);
}

}  // namespace Tarvo
