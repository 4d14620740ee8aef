/*
 * Hands a dialog request to the installed presenter and routes the player's answer back as a
 * message. Show stores the reply name before it calls the presenter, and Answer takes that name
 * out again, so a result goes either to the one named object or, when the name is empty, to the
 * listeners. All of this state belongs to the current runtime.
 */
#include "engine/platform/NativeDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {

struct DialogState {
    NativeDialog::Presenter presenter;
    std::vector<std::string> listeners;
    std::string replyTo;  // of the request showing
    std::string storeLink;
};

DialogState& State() {
    return Runtime::Current().Extension<DialogState>();
}

}  // namespace

void NativeDialog::SetPresenter(Presenter presenter) {
    State().presenter = std::move(presenter);
}

void NativeDialog::Show(Request request, std::string replyTo) {
    Log::Info("Native dialog: " + request.title);
    // Stored before the presenter runs, because a presenter may call Answer from inside this call.
    // An empty name is stored too, so a name left by an unanswered request does not receive this
    // one's result.
    State().replyTo = std::move(replyTo);
    if (!State().presenter) {
        Log::Warning("Native dialog: nothing can show a dialog here; it stays unanswered");
        return;
    }
    // A copy: the presenter may replace itself.
    const Presenter presenter = State().presenter;
    presenter(request);
}

void NativeDialog::Answer(const std::string& result) {
    Log::Info("Native dialog answered: " + result);
    // The exchange clears the name as it reads it, so a name serves one answer: after a Show with
    // "Shop", the first Answer goes to "Shop" and another without a new Show goes to the
    // listeners.
    if (std::string replyTo = std::exchange(State().replyTo, {}); !replyTo.empty()) {
        Application::SendMessage(std::move(replyTo), kResultMethod, result);
        return;
    }
    for (const std::string& name : State().listeners)
        Application::SendMessage(name, kResultMethod, result);
}

void NativeDialog::AddListener(const std::string& objectName) {
    std::vector<std::string>& listeners = State().listeners;
    // Keeping names unique means one message per name for each answer.
    if (std::find(listeners.begin(), listeners.end(), objectName) == listeners.end())
        listeners.push_back(objectName);
}

void NativeDialog::RemoveListener(const std::string& objectName) {
    std::erase(State().listeners, objectName);
}

void NativeDialog::SetStoreLink(std::string link) {
    State().storeLink = std::move(link);
}

const std::string& NativeDialog::StoreLink() {
    return State().storeLink;
}

void NativeDialog::OpenStore() {
    if (StoreLink().empty()) {
        Log::Warning("Store page: no store link is set");
        return;
    }
    // No platform here has a store to open; the link shows what a phone would open.
    Log::Info("Store page (not opened on this platform): " + StoreLink());
}

}  // namespace Engine
