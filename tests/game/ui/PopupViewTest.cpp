/*
 * Checks the path of a native dialog's answer: CreateDialogPopup passes the request to the
 * platform and notes its sender, and the platform's reply comes back through the view as a
 * DialogPopupEvent. A presenter set by the fixture records requests in place of a real dialog, and
 * Answer plays the platform's part. The last test covers the store link and the popup that opens
 * it.
 */
#include "game/ui/PopupView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NativeDialog.h"
#include "game/messaging/DialogPopupEvent.h"
#include "game/messaging/Handles.h"
#include "game/messaging/NotificationSystem.h"
#include "game/ui/PopupRateUs.h"
#include "support/EngineTest.h"

namespace {

using Engine::NativeDialog;
using Tarvo::DialogPopupEvent;
using Tarvo::PopupView;

// Notes each answer as "<yes|no>:<sender>".
class Asker : public Engine::Component, public Tarvo::Handles<DialogPopupEvent> {
public:
    void Awake() override { Tarvo::NotificationSystem::Subscribe(this); }
    void HandleEvent(const DialogPopupEvent& e) {
        // The sender may be null, which is noted as "none".
        answers.push_back(std::string(e.m_ok ? "yes" : "no") + ":" +
                          (e.m_sender ? e.m_sender->Name() : "none"));
    }
    std::vector<std::string> answers;
};

class PopupViewTest : public EngineTest {
protected:
    PopupViewTest() {
        // Each request becomes one string with its parts split by bars, so an empty title leaves a
        // leading bar.
        NativeDialog::SetPresenter([this](const NativeDialog::Request& r) {
            shown.push_back(r.title + "|" + r.message + "|" + r.yes + "|" + r.no);
        });
    }
    // The platform's answer, delivered at the next frame.
    void Answer(const std::string& result) {
        // The answer is only queued here; without the Step the view would not have heard it yet.
        NativeDialog::Answer(result);
        Step();
    }

    PopupView& view = Engine::GameObject::Create("PopupView").AddComponent<PopupView>();
    Asker& asker = Engine::GameObject::Create("Screen").AddComponent<Asker>();
    std::vector<std::string> shown;
};

// Only the yes and no results become events; any other text, the empty one included, publishes
// nothing. One request serves all the rows, so the sender has to survive each answer.
TEST_F(PopupViewTest, EachYesOrNoBecomesOneEventNamingTheLastSender) {
    PopupView::CreateDialogPopup("", "Enjoying it?", "Yes", "No", &asker.gameObject());
    EXPECT_EQ(shown, (std::vector<std::string>{"|Enjoying it?|Yes|No"}));
    const struct {
        const char* result;
        std::vector<std::string> answers;
    } cases[] = {
        {NativeDialog::kYes, {"yes:Screen"}},
        {NativeDialog::kNo, {"no:Screen"}},  // no new request: the last sender still
        {"cancelled", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        asker.answers.clear();
        Answer(c.result);
        EXPECT_EQ(asker.answers, c.answers);
    }
}

// The answer given while the view is disabled is dropped, not kept: after enabling, one new answer
// gives exactly one event. It still names the sender from the request made while the view was
// disabled.
TEST_F(PopupViewTest, ADisabledViewHearsNothingAndWithoutAViewNothingIsShown) {
    view.SetEnabled(false);
    PopupView::CreateDialogPopup("", "Enjoying it?", "Yes", "No", &asker.gameObject());
    Answer(NativeDialog::kYes);
    EXPECT_TRUE(asker.answers.empty());
    view.SetEnabled(true);
    Answer(NativeDialog::kYes);
    EXPECT_EQ(asker.answers, (std::vector<std::string>{"yes:Screen"}));

    // The view reference must not be used after this Step, which completes the destruction.
    Engine::Destroy(view.gameObject());
    Step();
    // Drops what the first request recorded, so an empty list proves that the second one was not
    // shown.
    shown.clear();
    PopupView::CreateDialogPopup("", "Again?", "Yes", "No", &asker.gameObject());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "no view to hear its answer"), 1);
}

TEST_F(PopupViewTest, TheViewHandsItsStoreLinkToThePlatformAndTheRateUsButtonOpensIt) {
    Engine::GameObject& object = Engine::GameObject::Create("Later view");
    object.SetActive(false);
    // The link is set before activation, when the view hands it to the platform. The fixture's own
    // view is already there, so this one has to replace it as the instance.
    object.AddComponent<PopupView>().m_storeLink = "market://details?id=com.example.tarvo";
    object.SetActive(true);
    EXPECT_EQ(PopupView::Instance(), object.GetComponent<PopupView>());  // the latest wins
    EXPECT_EQ(NativeDialog::StoreLink(), "market://details?id=com.example.tarvo");

    // The log count adds up over both passes, so Close goes first: it must leave the count at 0,
    // and RateUs then raises it to 1. Either way the popup is gone after a frame.
    for (const bool rate : {false, true}) {
        Engine::GameObject& popup = Engine::GameObject::Create("PopupRateUs");
        Tarvo::PopupRateUs& rateUs = popup.AddComponent<Tarvo::PopupRateUs>();
        rate ? rateUs.RateUs() : rateUs.Close();
        Step();
        EXPECT_EQ(Engine::GameObject::Find("PopupRateUs"), nullptr);
        EXPECT_EQ(log->Count("Store page (not opened on this platform): "
                             "market://details?id=com.example.tarvo"),
                  rate ? 1 : 0);
    }
}

}  // namespace
