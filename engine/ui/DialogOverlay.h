#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeDialog.h"

namespace Engine {

class Font;
class GameObject;
class Image;
class Sprite;
class Text;

/// The native dialog where the platform has none of its own (the desktop): a card with a title,
/// a message and the two buttons, drawn by the engine over everything in the game window,
/// the game behind it taking no touch. A button hides the card and answers the dialog as the
/// platform would. The keys answer too: Escape says no, Return or Space presses the button
/// with the focus (the "no" button when the card opens, the safe answer), and Tab or the
/// arrows move the focus. Lives on an object of its own that survives scene loads.
class DialogOverlay : public Component {
public:
    /// How the card looks: the game gives its own pictures and colours.
    struct Style {
        /// Nine-sliced picture of the card and the buttons; null draws plain rectangles.
        std::shared_ptr<Sprite> panel;
        /// The title's font; null: the engine's default.
        std::shared_ptr<Font> titleFont;
        Color card{0.97f, 0.97f, 0.98f, 1};
        Color title{0.1f, 0.1f, 0.13f, 1};
        Color message{0.33f, 0.33f, 0.4f, 1};
        Color yes{0.16f, 0.47f, 0.86f, 1};
        Color yesInk{1, 1, 1, 1};
        Color no{0.82f, 0.83f, 0.86f, 1};
        Color noInk{0.1f, 0.1f, 0.13f, 1};
        /// The ring round the button with the focus.
        Color focus{0.1f, 0.1f, 0.13f, 1};
    };

    /// Makes the overlay on a new persistent object and presents the native dialog with it.
    static DialogOverlay& Install(const Style& style);
    /// The same in the engine's own plain look.
    static DialogOverlay& Install();

    bool Showing() const;
    /// Where the buttons are, for tests and bots that press them: their objects.
    GameObject* YesButton() const { return m_yes.Get(); }
    GameObject* NoButton() const { return m_no.Get(); }
    /// The button that Return or Space presses.
    GameObject* FocusedButton() const { return m_yesFocused ? m_yes.Get() : m_no.Get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Build(const Style& style);
    void Present(const NativeDialog::Request& request);
    void Choose(const char* result);
    void Focus(bool yes);

    Ref<GameObject> m_card;
    Ref<GameObject> m_yes;
    Ref<GameObject> m_no;
    Ref<GameObject> m_yesRing;
    Ref<GameObject> m_noRing;
    Ref<Text> m_title;
    Ref<Text> m_message;
    Ref<Text> m_yesLabel;
    Ref<Text> m_noLabel;
    bool m_yesFocused = false;
};

}  // namespace Engine
