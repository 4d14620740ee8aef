#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Text.h"
#include "game/messaging/Handles.h"
#include "game/messaging/LanguageChangedEvent.h"

namespace Tarvo {

/// Shows a placed text in the player's language: sets its widgets' text to the key's text when
/// the component is created and again when the language changes. A damaged language file shows
/// the key.
class Localize : public Engine::Component, public Handles<LanguageChangedEvent> {
public:
    /// The plain text to fill; may be empty. Not owned.
    Engine::Ref<Engine::Text> m_text;
    /// The distance-field text to fill; may be empty. Not owned.
    Engine::Ref<Engine::SdfText> m_textMesh;
    /// The key in the language table.
    std::string m_key;

    template <class V>
    void Fields(V& v) {
        v("m_text", m_text);
        v("m_textMesh", m_textMesh);
        v("m_key", m_key);
    }

    void Awake() override;
    void HandleEvent(const LanguageChangedEvent&) { Fill(); }

private:
    void Fill();
};

}  // namespace Tarvo
