#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Graphic;

/// A switch that a click turns on or off, while it and the canvas groups above it are
/// interactable. Its graphic (a check mark) is drawn only while it is on. Like a button, it
/// takes the pointer-down itself.
class Toggle : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("m_interactable", m_interactable);
        v("m_isOn", m_isOn);
        v("m_graphic", m_graphic);
        v("m_onValueChanged", m_onValueChanged);
    }

    bool m_interactable = true;
    /// Drawn while on; may be unset. Not owned.
    Ref<Graphic> m_graphic;
    /// Calls the scene file binds to each change; they run before the listeners of
    /// `onValueChanged` and get only their fixed arguments.
    std::vector<PersistentCall> m_onValueChanged;
    /// Called with the new state on each change. Listeners are added in code; they are not
    /// copied with the object.
    BasicUiEvent<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    /// Switches and, when the state changes, shows it and calls the bound calls and listeners.
    void SetIsOn(bool on);
    /// Switches and shows the state without calling anyone (restoring a saved setting).
    void SetIsOnWithoutNotify(bool on);

    /// Its own flag and every canvas group above it.
    bool IsInteractable() const;

    /// Shows the designer's state.
    void Awake() override;
    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerUp(const PointerEventData&) override {}
    /// Flips the state when interactable.
    void OnPointerClick(const PointerEventData& event) override;

private:
    void ShowState();

    bool m_isOn = true;
};

}  // namespace Engine
