#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeDialog.h"

namespace Engine {

class GameObject;
class Text;

/// The native dialog where the platform has none of its own (the desktop): a card with a title,
/// a message and the two buttons, drawn by the engine over everything in the game window,
/// the game behind it taking no touch. A button hides the card and answers the dialog as the
/// platform would. Lives on an object of its own that survives scene loads.
class DialogOverlay : public Component {
public:
    /// Makes the overlay on a new persistent object and presents the native dialog with it.
    static DialogOverlay& Install();

    bool Showing() const;
    /// Where the buttons are, for tests and bots that press them: their objects.
    GameObject* YesButton() const { return m_yes.Get(); }
    GameObject* NoButton() const { return m_no.Get(); }

    void OnDestroy() override;

private:
    void Build();
    void Present(const NativeDialog::Request& request);
    void Choose(const char* result);

    Ref<GameObject> m_card;
    Ref<GameObject> m_yes;
    Ref<GameObject> m_no;
    Ref<Text> m_title;
    Ref<Text> m_message;
    Ref<Text> m_yesLabel;
    Ref<Text> m_noLabel;
};

}  // namespace Engine
