#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/PersistentCall.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

/// A clickable element: a pointer that goes down and comes up over it calls `onClick`'s
/// listeners, while the button and the canvas groups above it are interactable. It takes the
/// pointer-down itself, so elements behind and above it in the hierarchy do not get it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v("m_interactable", m_interactable);
        v("m_onClick", m_onClick);
    }

    bool m_interactable = true;
    /// Calls the scene file binds to each click; they run before the listeners of `onClick`.
    std::vector<PersistentCall> m_onClick;
    /// Called on each click. Listeners are added in code; they are not copied with the object.
    UiEvent onClick;

    /// Its own flag and every canvas group above it.
    bool IsInteractable() const;
    /// Held down by a pointer that went down on it while it was interactable.
    bool IsPressed() const { return m_pressed; }
    /// What a click does, for a key that stands for the button; nothing while not interactable.
    void Click();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override { m_pressed = false; }

private:
    bool m_pressed = false;
};

}  // namespace Engine
