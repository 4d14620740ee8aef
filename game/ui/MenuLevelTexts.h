#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/messaging/Handles.h"
#include "game/messaging/LanguageChangedEvent.h"

namespace Tarvo {

/// The start menu's lines about the player's progress: the level about to be played and the
/// best level won so far. A loss never takes the level back, so the best level won is the one
/// before it; with none won yet, the best line is hidden. Written whenever the menu shows, and
/// again in another language when the language changes.
class MenuLevelTexts : public Engine::Component, public Handles<LanguageChangedEvent> {
public:
    template <class V>
    void Fields(V& v) {
        v("m_current", m_current);
        v("m_best", m_best);
    }

    /// Gets "menu.level" with the profile's level. Not owned.
    Engine::Ref<Engine::Text> m_current;
    /// Gets "menu.best" with the best level won; its object is hidden before the first win.
    /// Not owned; must not be this component's own object.
    Engine::Ref<Engine::Text> m_best;

    void Awake() override;
    void OnEnable() override;
    void HandleEvent(const LanguageChangedEvent&) {
        if (IsActiveAndEnabled()) OnEnable();
    }
};

}  // namespace Tarvo
