#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeDialog.h"

namespace Tarvo {

/// The game's front end of the native yes/no dialog: asks the platform's dialog for the two
/// buttons and turns the player's answer, which the platform sends to this object by name,
/// into a `DialogPopupEvent` naming whoever asked. Hears answers only while enabled. Placed
/// once, on an object that survives scene loads, so a dialog can be asked for from any scene.
class PopupView : public Engine::Component {
public:
    /// The store's rating page of the game (its own package id on the store), handed to the
    /// platform when the view wakes.
    std::string m_storeLink;

    template <class V>
    void Fields(V& v) {
        v("m_storeLink", m_storeLink);
    }

    template <class V>
    static void Messages(V& v) {
        v(Engine::NativeDialog::kResultMethod, &PopupView::OnDialogResult);
    }

    /// The latest view to wake, or null.
    static PopupView* Instance() { return _instance.Get(); }

    /// Shows the two-button dialog; its answer comes later as a `DialogPopupEvent` carrying
    /// `p_sender`. Without a view nothing is shown (logged): no answer could reach anyone.
    static void CreateDialogPopup(const std::string& p_title, const std::string& p_text,
                                  const std::string& p_ok, const std::string& p_cancel,
                                  Engine::Ref<Engine::Object> p_sender);

    /// "yes" and "no" publish the event; any other result nothing.
    void OnDialogResult(const std::string& p_result);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Engine::Ref<PopupView> _instance;

    /// Who asked for the dialog last; kept, so a later answer without a new request names it.
    Engine::Ref<Engine::Object> _sender;
};

}  // namespace Tarvo
