/*
 * Hands a request to the native dialog and later publishes the reply under the sender remembered
 * here. The static entry point reaches the view through the reference set on waking, and the
 * listener follows enable and disable.
 */
#include "game/ui/PopupView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/messaging/DialogPopupEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void PopupView::CreateDialogPopup(const std::string& p_title, const std::string& p_text,
                                  const std::string& p_ok, const std::string& p_cancel,
                                  Engine::Ref<Engine::Object> p_sender) {
    PopupView* view = Instance();
    if (!view) {
        Engine::Log::Error("PopupView: a dialog was asked for with no view to hear its answer; "
                           "not shown");
        return;
    }
    // Stored before showing, so even an immediate answer finds its sender; a second request
    // overwrites it.
    view->_sender = p_sender;
    Engine::NativeDialog::Show({p_title, p_text, p_ok, p_cancel});
}

void PopupView::OnDialogResult(const std::string& p_result) {
    if (p_result == Engine::NativeDialog::kYes)
        NotificationSystem::Publish(DialogPopupEvent(true, _sender));
    else if (p_result == Engine::NativeDialog::kNo)
        NotificationSystem::Publish(DialogPopupEvent(false, _sender));
}

void PopupView::Awake() {
    _instance = Engine::Ref<PopupView>(this);
    Engine::NativeDialog::SetStoreLink(m_storeLink);
}

void PopupView::OnEnable() {
    Engine::NativeDialog::AddListener(gameObject().Name());
}

void PopupView::OnDisable() {
    // Removal goes by name, so the object must keep the name it had when enabled.
    Engine::NativeDialog::RemoveListener(gameObject().Name());
}

}  // namespace Tarvo
