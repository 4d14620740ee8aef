#pragma once

#include <functional>
#include <string>

namespace Engine {

/// The platform's native two-button dialog and its store page, as a dialog plug-in offers
/// them. The player's choice comes back as the platform's answers do: a message
/// (`kResultMethod`, with "yes" or "no") to each listening object by name, delivered on the
/// main thread at the next platform-messages step. What shows the dialog is the presenter that
/// the platform installs; the desktop's draws it inside the game window. Kept by the running
/// engine.
class NativeDialog {
public:
    static constexpr const char* kResultMethod = "OnDialogResult";
    static constexpr const char* kYes = "yes";
    static constexpr const char* kNo = "no";

    struct Request {
        std::string title, message, yes, no;
    };
    /// Shows a request; the presenter later calls `Answer` with the player's choice.
    using Presenter = std::function<void(const Request&)>;

    static void SetPresenter(Presenter presenter);
    /// Asks the presenter; without one (a run with no dialog) the request is logged and never
    /// answered, as a plug-in that cannot show it. With `replyTo`, the answer goes to the object
    /// of that name alone and not to the listeners: a question of the game's own, which no
    /// dialog front end may take for one of theirs.
    static void Show(Request request, std::string replyTo = {});
    /// Sends `result` to the last request's `replyTo`, else to every listener (called by
    /// presenters).
    static void Answer(const std::string& result);

    /// Objects, by name, that hear the results; each name once.
    static void AddListener(const std::string& objectName);
    static void RemoveListener(const std::string& objectName);

    /// The store's rating page of the game; a setting. The desktop has no store: opening it
    /// logs the link and opens nothing.
    static void SetStoreLink(std::string link);
    static const std::string& StoreLink();
    static void OpenStore();
};

}  // namespace Engine
