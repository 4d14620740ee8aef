/*
 * Tracks whether the button is held and turns clicks into calls, asking for the interactable state
 * afresh at pointer-down and at the click.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Button::IsInteractable() const {
    return m_interactable && CanvasGroup::Inherited(gameObject()).interactable;
}

void Button::OnPointerDown(const PointerEventData&) { m_pressed = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { m_pressed = false; }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (!IsInteractable()) return;
    // Bound calls run first.
    PersistentCall::InvokeAll(m_onClick);
    onClick.Invoke();
}

}  // namespace Engine
