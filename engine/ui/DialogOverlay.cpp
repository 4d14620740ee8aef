/*
 * Builds a dialog out of ordinary UI elements and registers it as the presenter of `NativeDialog`.
 * The elements are made once, hidden, on a persistent canvas; each request then fills in the texts
 * and shows the card, and a button press hides it and passes its result to `NativeDialog::Answer`.
 * The card must be built before the presenter is set, since presenting uses the labels without
 * checking them.
 */
#include "engine/ui/DialogOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WideScreenMatch.h"

namespace Engine {
namespace {

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kCard{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.13f, 1};
constexpr Color kMuted{0.33f, 0.33f, 0.4f, 1};
constexpr Color kYes{0.16f, 0.47f, 0.86f, 1};
constexpr Color kNo{0.82f, 0.83f, 0.86f, 1};

// A centred element below `parent`, `size` canvas units, its centre `position` from the
// parent's.
RectTransform& Element(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.m_anchoredPosition = position;
    rect.m_sizeDelta = size;
    return rect;
}

Image& Fill(RectTransform& rect, Color color) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.m_color = color;
    return image;
}

Text& Label(RectTransform& rect, float size, Color color) {
    auto& text = rect.gameObject().AddComponent<Text>();
    text.m_fontSize = size;
    text.m_color = color;
    text.m_alignment = Alignment::MiddleCenter;
    // Raycasts pass through labels to whatever lies behind them.
    text.m_raycastTarget = false;
    return text;
}

}  // namespace

DialogOverlay& DialogOverlay::Install() {
    GameObject& object = GameObject::Create("(native dialog)");
    SceneManager::DontDestroyOnLoad(object);
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>().m_sortingOrder = 2000;  // over the game and its adverts
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.m_uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.m_referenceResolution = {720, 1280};
    scaler.m_matchWidthOrHeight = 0.5f;
    object.AddComponent<WideScreenMatch>();
    DialogOverlay& overlay = object.AddComponent<DialogOverlay>();
    overlay.Build();
    // The callback holds a `Ref` and looks it up on each request, so a request that comes after
    // the overlay is gone does nothing.
    NativeDialog::SetPresenter([self = Ref<DialogOverlay>(&overlay)](const auto& request) {
        if (DialogOverlay* o = self.Get()) o->Present(request);
    });
    return overlay;
}

void DialogOverlay::Build() {
    RectTransform& card = Element("Dialog", gameObject(), {0, 0}, {0, 0});
    card.Stretch();
    Fill(card, kDim);  // catches the touches meant for the game behind
    m_card = &card.gameObject();
    RectTransform& panel = Element("Panel", card.gameObject(), {0, 0}, {560, 360});
    Fill(panel, kCard);
    m_title = &Label(Element("Title", panel.gameObject(), {0, 110}, {500, 70}), 40, kInk);
    m_message = &Label(Element("Message", panel.gameObject(), {0, 20}, {500, 100}), 28, kMuted);
    // Makes one button with its caption and stores the caption in `label` for later requests to
    // fill. The listener keeps the `result` pointer, not a copy of the text, so what is passed
    // must outlive the button.
    auto button = [&](const char* name, float x, Color color, Color ink, Ref<Text>& label,
                      const char* result) -> GameObject& {
        RectTransform& rect = Element(name, panel.gameObject(), {x, -110}, {240, 84});
        Fill(rect, color);
        rect.gameObject().AddComponent<Button>().onClick.AddListener(
            [self = Ref<DialogOverlay>(this), result] {
                if (DialogOverlay* o = self.Get()) o->Choose(result);
            });
        label = &Label(Element("Text", rect.gameObject(), {0, 0}, {240, 84}), 32, ink);
        return rect.gameObject();
    };
    // Centres at -130 and 130 with a width of 240 span -250 to -10 and 10 to 250: a gap of 20,
    // inside the panel's 280 either side.
    m_no = &button("No", -130, kNo, kInk, m_noLabel, NativeDialog::kNo);
    m_yes = &button("Yes", 130, kYes, Color::White(), m_yesLabel, NativeDialog::kYes);
    // Only the card is switched off; the overlay's own object stays active.
    card.gameObject().SetActive(false);
}

bool DialogOverlay::Showing() const {
    return m_card && m_card->ActiveSelf();
}

void DialogOverlay::Present(const NativeDialog::Request& request) {
    // A second request replaces the first, which stays unanswered, as a platform's does.
    m_title->m_text = request.title;
    m_message->m_text = request.message;
    m_yesLabel->m_text = request.yes;
    m_noLabel->m_text = request.no;
    m_card->SetActive(true);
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
