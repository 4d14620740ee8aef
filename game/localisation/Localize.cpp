/*
 * Fills the wired widgets from the language table; the subscription made in `Awake` lets each
 * later language change run the same `Fill`.
 */
#include "game/localisation/Localize.h"

#include "game/localisation/LanguageManager.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void Localize::Awake() {
    NotificationSystem::Subscribe(this);
    Fill();
}

void Localize::Fill() {
    if (Engine::Text* text = m_text.Get()) text->m_text = LanguageManager::GetStringForKey(m_key);
    if (Engine::SdfText* text = m_textMesh.Get())
        text->m_text = LanguageManager::GetStringForKey(m_key);
}

}  // namespace Tarvo
