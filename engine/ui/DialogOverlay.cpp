#include "engine/ui/DialogOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {
namespace {

constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kCard{0.97f, 0.97f, 0.98f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.13f, 1};
constexpr Color kMuted{0.33f, 0.33f, 0.4f, 1};
constexpr Color kYes{0.16f, 0.47f, 0.86f, 1};
constexpr Color kNo{0.82f, 0.83f, 0.86f, 1};

}  // namespace

DialogOverlay& DialogOverlay::Install() {
    GameObject& object = UiBuilder::OverlayCanvas("(native dialog)", 2000);  // over the adverts
    DialogOverlay& overlay = object.AddComponent<DialogOverlay>();
    overlay.Build();
    NativeDialog::SetPresenter([self = Ref<DialogOverlay>(&overlay)](const auto& request) {
        if (DialogOverlay* o = self.Get()) o->Present(request);
    });
    return overlay;
}

void DialogOverlay::Build() {
    RectTransform& card = UiBuilder::Centred("Dialog", gameObject(), {0, 0}, {0, 0});
    card.Stretch();
    UiBuilder::Fill(card, kDim, true);  // catches the touches meant for the game behind
    m_card = &card.gameObject();
    RectTransform& panel = UiBuilder::Centred("Panel", card.gameObject(), {0, 0}, {560, 360});
    UiBuilder::Fill(panel, kCard, true);
    m_title = &UiBuilder::Label(
        UiBuilder::Centred("Title", panel.gameObject(), {0, 110}, {500, 70}), 40, kInk);
    m_message = &UiBuilder::Label(
        UiBuilder::Centred("Message", panel.gameObject(), {0, 20}, {500, 100}), 28, kMuted);
    auto button = [&](const char* name, float x, Color color, Color ink, Ref<Text>& label,
                      const char* result) -> GameObject& {
        RectTransform& rect = UiBuilder::Centred(name, panel.gameObject(), {x, -110}, {240, 84});
        UiBuilder::Clickable(rect, color, [self = Ref<DialogOverlay>(this), result] {
            if (DialogOverlay* o = self.Get()) o->Choose(result);
        });
        label = &UiBuilder::Caption(rect, 32, ink);
        return rect.gameObject();
    };
    m_no = &button("No", -130, kNo, kInk, m_noLabel, NativeDialog::kNo);
    m_yes = &button("Yes", 130, kYes, Color::White(), m_yesLabel, NativeDialog::kYes);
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
    if (!Showing()) return;
    m_card->SetActive(false);
    NativeDialog::Answer(result);
}

void DialogOverlay::OnDestroy() {
    NativeDialog::SetPresenter(nullptr);
}

}  // namespace Engine
