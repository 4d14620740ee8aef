/*
 * Clicks at most one button per Escape release, and leaves the key unused when no button
 * qualifies.
 */
#include "game/ui/BackKeyButton.h"

#include "engine/core/GameObject.h"
#include "engine/platform/KeyInput.h"

namespace Tarvo {

void BackKeyButton::Update() {
    using Engine::KeyCode;
    using Engine::KeyInput;
    if (!KeyInput::GetKeyUp(KeyCode::Escape)) return;
    for (const Engine::Ref<Engine::Button>& ref : m_buttons) {
        Engine::Button* button = ref.Get();
        if (!button || !button->gameObject().ActiveInHierarchy() || !button->IsInteractable())
            continue;
        // Taken before the click, so code the click runs already finds the key used.
        KeyInput::Use(KeyCode::Escape);
        button->Click();
        return;
    }
}

}  // namespace Tarvo
