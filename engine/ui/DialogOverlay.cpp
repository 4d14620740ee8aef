#include "engine/ui/DialogOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {
namespace {

constexpr Color kDim{0, 0, 0, 0.45f};
constexpr Vector2 kButton{250, 96};
// The focus ring shows this far round its button.
constexpr float kRing = 6;

void Shape(Image& image, const std::shared_ptr<Sprite>& panel) {
    if (!panel) return;
    image.m_sprite = panel;
    image.m_type = Image::Type::Sliced;
}

// One line that shrinks to fit: a longer language's words never wrap inside a button.
void FitOneLine(Text& text, float size, float least) {
    text.m_wordWrap = false;
    text.m_autoSize = true;
    text.m_fontSizeMax = size;
    text.m_fontSizeMin = least;
}

}  // namespace

DialogOverlay& DialogOverlay::Install() {
    return Install(Style{});
}

DialogOverlay& DialogOverlay::Install(const Style& style) {
    GameObject& object = UiBuilder::OverlayCanvas("(native dialog)", 2000);  // over the adverts
    DialogOverlay& overlay = object.AddComponent<DialogOverlay>();
    overlay.Build(style);
    NativeDialog::SetPresenter([self = Ref<DialogOverlay>(&overlay)](const auto& request) {
        if (DialogOverlay* o = self.Get()) o->Present(request);
    });
    return overlay;
}

void DialogOverlay::Build(const Style& style) {
    RectTransform& card = UiBuilder::Centred("Dialog", gameObject(), {0, 0}, {0, 0});
    card.Stretch();
    UiBuilder::Fill(card, kDim, true);  // catches the touches meant for the game behind
    m_card = &card.gameObject();
    // Low on the screen: a question asked over a panel leaves what the panel shows in sight.
    RectTransform& panel = UiBuilder::Centred("Panel", card.gameObject(), {0, -330}, {620, 420});
    Shape(UiBuilder::Fill(panel, style.card, true), style.panel);
    Text& title = UiBuilder::Label(
        UiBuilder::Centred("Title", panel.gameObject(), {0, 130}, {560, 80}), 44, style.title);
    title.m_font = style.titleFont;
    FitOneLine(title, 44, 24);
    m_title = &title;
    Text& message = UiBuilder::Label(
        UiBuilder::Centred("Message", panel.gameObject(), {0, 30}, {560, 120}), 30,
        style.message);
    message.m_autoSize = true;
    message.m_fontSizeMax = 30;
    message.m_fontSizeMin = 18;
    m_message = &message;
    auto button = [&](const char* name, float x, Color color, Color ink, Ref<Text>& label,
                      Ref<GameObject>& ring, const char* result) -> GameObject& {
        RectTransform& around = UiBuilder::Centred(std::string(name) + "Focus", panel.gameObject(),
                                                   {x, -120}, kButton + 2 * kRing);
        Shape(UiBuilder::Fill(around, style.focus, false), style.panel);
        ring = &around.gameObject();
        RectTransform& rect = UiBuilder::Centred(name, panel.gameObject(), {x, -120}, kButton);
        UiBuilder::Clickable(rect, color, [self = Ref<DialogOverlay>(this), result] {
            if (DialogOverlay* o = self.Get()) o->Choose(result);
        });
        Shape(*rect.gameObject().GetComponent<Image>(), style.panel);
        label = &UiBuilder::Caption(rect, 32, ink);
        label->gameObject().GetComponent<RectTransform>()->m_sizeDelta = kButton - Vector2(24, 0);
        FitOneLine(*label.Get(), 32, 16);
        return rect.gameObject();
    };
    m_no = &button("No", -140, style.no, style.noInk, m_noLabel, m_noRing, NativeDialog::kNo);
    m_yes = &button("Yes", 140, style.yes, style.yesInk, m_yesLabel, m_yesRing,
                    NativeDialog::kYes);
    Focus(false);
    card.gameObject().SetActive(false);
}

bool DialogOverlay::Showing() const {
    return m_card && m_card->ActiveSelf();
}

void DialogOverlay::Present(const NativeDialog::Request& request) {
    // A second request replaces the first, which stays unanswered, as a platform's does.
    m_title->m_text = request.title;
    m_title->gameObject().SetActive(!request.title.empty());
    m_message->m_text = request.message;
    // Without a title the message takes the card's upper part.
    m_message->gameObject().GetComponent<RectTransform>()->m_anchoredPosition = {
        0, request.title.empty() ? 70.0f : 30.0f};
    m_yesLabel->m_text = request.yes;
    m_noLabel->m_text = request.no;
    Focus(false);
    m_card->SetActive(true);
}

void DialogOverlay::Focus(bool yes) {
    m_yesFocused = yes;
    if (GameObject* ring = m_yesRing.Get()) ring->SetActive(yes);
    if (GameObject* ring = m_noRing.Get()) ring->SetActive(!yes);
}

void DialogOverlay::Update() {
    if (!Showing()) return;
    // Read on release, as the back key is everywhere; taken, so that no screen behind the card
    // acts on the same key.
    const auto released = [](KeyCode key) {
        if (!KeyInput::GetKeyUp(key)) return false;
        KeyInput::Use(key);
        return true;
    };
    if (released(KeyCode::Escape)) {
        Choose(NativeDialog::kNo);
    } else if (released(KeyCode::Return) || released(KeyCode::Space)) {
        Choose(m_yesFocused ? NativeDialog::kYes : NativeDialog::kNo);
    } else if (released(KeyCode::Tab) || released(KeyCode::Up) || released(KeyCode::Down)) {
        Focus(!m_yesFocused);
    } else if (released(KeyCode::Left)) {
        Focus(false);
    } else if (released(KeyCode::Right)) {
        Focus(true);
    }
    // The presses too: nothing behind the card sees a key while it shows.
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return, KeyCode::Space, KeyCode::Tab,
                        KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::P})
        if (KeyInput::GetKeyDown(key)) KeyInput::Use(key);
}

void DialogOverlay::Choose(const char* result) {
    // A press that comes once the card is hidden answers nothing, so one showing gives at most one
    // answer.
    if (!Showing()) return;
    // Hidden before answering: if the answer leads straight to another request, hiding afterwards
    // would take the new dialog away.
    m_card->SetActive(false);
    NativeDialog::Answer(result);
}

void DialogOverlay::OnDestroy() {
    NativeDialog::SetPresenter(nullptr);
}

}  // namespace Engine
