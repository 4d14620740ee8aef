/*
 * Keeps an on/off state and mirrors it onto a graphic: a click passes the interactable check, then
 * SetIsOn stores and shows the new state before anyone is told of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::Awake() { ShowState(); }

void Toggle::SetIsOn(bool on) {
    // Listeners hear of changes only, so setting the current state again ends here.
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    PersistentCall::InvokeAll(m_onValueChanged);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

bool Toggle::IsInteractable() const {
    return m_interactable && CanvasGroup::Inherited(gameObject()).interactable;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::ShowState() {
    if (Graphic* graphic = m_graphic.Get()) graphic->SetEnabled(m_isOn);
}

}  // namespace Engine
