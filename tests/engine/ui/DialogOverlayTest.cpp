#include "engine/ui/DialogOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Destroy.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/NativeDialog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Engine::GameObject;
using Engine::NativeDialog;
using Engine::PointerInput;

// Points at the running fixture's list. Listeners are created without arguments, so they reach the
// list through this global, which must be set before a result is delivered.
std::vector<std::string>* g_answers = nullptr;

// Hears the dialog's results as a platform message, as the game's dialog front end does.
class DialogListener : public Engine::Component {
public:
    // Ties the message's name to the member function, so a result sent by name to the object ends
    // in OnDialogResult.
    template <class V>
    static void Messages(V& v) {
        v(NativeDialog::kResultMethod, &DialogListener::OnDialogResult);
    }
    void OnDialogResult(const std::string& result) {
        g_answers->push_back(gameObject().Name() + ":" + result);
    }
};

class DialogOverlayTest : public UiTest {
protected:
    DialogOverlayTest() {
        g_answers = &answers;
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        GameObject::Create("Popup").AddComponent<DialogListener>();
        NativeDialog::AddListener("Popup");
        overlay = &Engine::DialogOverlay::Install();
    }
    // The list dies with the fixture, so the global must not keep its address.
    ~DialogOverlayTest() override { g_answers = nullptr; }

    // Presses an object's centre through the pointer path, as a player's tap.
    void Press(GameObject* button) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(button);
        // The dialog may have been shown just before, with no frame in between, so the layout has
        // to be brought up to date before the corners are read.
        Engine::Canvas::RootOf(*button)->RefreshLayout();
        const auto corners = button->GetComponent<Engine::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre even if the
        // canvas is scaled.
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                     (corners[0].y + corners[2].y) / 2};
        PointerInput::Down(0, centre);
        PointerInput::Up(0, centre);
        Step(2);  // the click, then the message's delivery
    }

    std::vector<std::string> answers;
    Engine::DialogOverlay* overlay = nullptr;
};

TEST_F(DialogOverlayTest, TheTappedButtonAnswersTheListenersByMessageAndHidesTheDialog) {
    // The second round shows the dialog again after a tap has hidden it, so reuse is covered too.
    for (const char* result : {NativeDialog::kYes, NativeDialog::kNo}) {
        answers.clear();
        NativeDialog::Show({"Rate us?", "Do you like the game?", "Sure", "Later"});
        ASSERT_TRUE(overlay->Showing());
        // One side has to be a std::string, since comparing two char pointers would compare
        // addresses.
        const bool yes = std::string(result) == NativeDialog::kYes;
        GameObject* button = yes ? overlay->YesButton() : overlay->NoButton();
        EXPECT_EQ(
            button->transform().Children()[0]->gameObject().GetComponent<Engine::Text>()->m_text,
            yes ? "Sure" : "Later");
        Press(button);
        EXPECT_FALSE(overlay->Showing());
        EXPECT_EQ(answers, (std::vector<std::string>{std::string("Popup:") + result}));
    }
    // A hidden dialog's buttons answer nothing, and a listener that left hears nothing.
    answers.clear();
    NativeDialog::RemoveListener("Popup");
    NativeDialog::Show({"Again?", "", "Yes", "No"});
    Press(overlay->YesButton());
    EXPECT_TRUE(answers.empty());
}

// The game's own question (quit?) must not reach a front end that would take its answer for
// the answer to one of its questions.
TEST_F(DialogOverlayTest, AnAnswerToARequestThatNamesItsAskerGoesToItAlone) {
    GameObject::Create("Asker").AddComponent<DialogListener>();
    // The second argument names the one object to answer. "Popup" is still registered as a
    // listener here, so a broadcast would add a second line to the list.
    NativeDialog::Show({"Quit?", "", "Quit", "Cancel"}, "Asker");
    Press(overlay->YesButton());
    EXPECT_EQ(answers, (std::vector<std::string>{"Asker:yes"}));

    answers.clear();
    NativeDialog::Show({"Quit?", "", "Quit", "Cancel"}, "Asker");
    // The asker is replaced along with the text: "no" reaches the registered listener and "Asker"
    // gets nothing.
    NativeDialog::Show({"Rate us?", "", "Sure", "Later"});  // replaces the first
    Press(overlay->NoButton());
    EXPECT_EQ(answers, (std::vector<std::string>{"Popup:no"}));
}

// The keys answer as the buttons do: the focus starts on the safe "no", Tab and the arrows move
// it, Return and Space press it, Escape says no; and no key reaches what lies behind the card.
TEST_F(DialogOverlayTest, TheKeysMoveTheFocusAndAnswerAndNothingBehindSeesThem) {
    using Engine::KeyCode;
    using Engine::KeyInput;
    const auto type = [this](KeyCode key) {
        KeyInput::Press(key);
        Step();
        EXPECT_FALSE(KeyInput::GetKeyDown(key)) << "taken by the card";
        KeyInput::Release(key);
        Step();
        EXPECT_FALSE(KeyInput::GetKeyUp(key)) << "taken by the card";
        Step();  // the answer's delivery
    };
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        const char* answer;
    };
    const Case cases[] = {
        {"Return at once", {KeyCode::Return}, "no"},
        {"Escape", {KeyCode::Right, KeyCode::Escape}, "no"},
        {"Tab, Return", {KeyCode::Tab, KeyCode::Return}, "yes"},
        {"Tab twice, Space", {KeyCode::Tab, KeyCode::Tab, KeyCode::Space}, "no"},
        {"Right, Space", {KeyCode::Right, KeyCode::Space}, "yes"},
        {"Right, Left, Return", {KeyCode::Right, KeyCode::Left, KeyCode::Return}, "no"},
        {"Down, Return", {KeyCode::Down, KeyCode::Return}, "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        NativeDialog::Show({"Quit?", "", "Quit", "Keep playing"});
        EXPECT_EQ(overlay->FocusedButton(), overlay->NoButton());
        for (KeyCode key : c.keys) type(key);
        EXPECT_FALSE(overlay->Showing());
        EXPECT_EQ(answers, (std::vector<std::string>{std::string("Popup:") + c.answer}));
    }
    // Hidden, the card leaves the keys alone.
    KeyInput::Press(KeyCode::Return);
    Step();
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Return));
}

// While the dialog shows, the game behind takes no touch.
TEST_F(DialogOverlayTest, TheGameBehindTakesNoTouchWhileItShows) {
    auto& canvas = MakeCanvas();
    auto& behind = MakeElement("Behind", canvas.gameObject(), {0, 0}, {1, 1});
    behind.gameObject().AddComponent<Engine::Image>();
    NativeDialog::Show({"Quit?", "", "Yes", "No"});
    Step();
    // The image behind stretches over its whole canvas, so it would be the hit at this point if
    // the overlay did not cover it.
    auto* hit = Engine::EventSystem::Current()->RaycastTopmost({10, 10});
    ASSERT_TRUE(hit);
    EXPECT_NE(&hit->gameObject(), &behind.gameObject());
}

TEST_F(DialogOverlayTest, WithoutAPresenterARequestStaysUnansweredAndTheStoreIsOnlyLogged) {
    // Destroy takes effect at the end of the frame, so a step is needed before the overlay is
    // really gone.
    Engine::Destroy(overlay->gameObject());
    Step();
    NativeDialog::Show({"Rate us?", "", "Yes", "No"});
    EXPECT_EQ(log->Count("nothing can show a dialog here"), 1);
    NativeDialog::OpenStore();
    EXPECT_EQ(log->Count("no store link is set"), 1);
    NativeDialog::SetStoreLink("market://details?id=com.example.tarvo");
    NativeDialog::OpenStore();
    EXPECT_EQ(log->Count("Store page (not opened on this platform): "
                         "market://details?id=com.example.tarvo"),
              1);
}

}  // namespace
