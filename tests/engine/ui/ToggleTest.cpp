/*
 * Sends pointer events at a toggle on a canvas, steps a frame, and checks its state, the
 * visibility of its mark and the changes it reports. The listener appends each reported value to
 * one vector, so both the order and the number of notifications can be checked.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using Engine::GameObject;
using Engine::PointerInput;

class ToggleTest : public UiTest {
protected:
    ToggleTest() : canvas(MakeCanvas()) {
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        auto& rect = MakeElement("Toggle", canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100});
        rect.gameObject().AddComponent<Engine::Image>();
        auto& mark = MakeElement("Check", rect.gameObject(), {0, 0}, {1, 1});
        check = &mark.gameObject().AddComponent<Engine::Image>();
        // The mark fills the toggle and lies over its image, so it must not catch the pointer.
        check->m_raycastTarget = false;
        toggle = &rect.gameObject().AddComponent<Engine::Toggle>();
        toggle->m_graphic = check;
        toggle->onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
    }

    void Tap(Engine::Vector2 at) {
        // Both events are sent before the one Step, so a whole click is handled within a frame.
        PointerInput::Down(0, at);
        PointerInput::Up(0, at);
        Step();
    }

    Engine::Canvas& canvas;
    Engine::Image* check = nullptr;
    Engine::Toggle* toggle = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, AClickFlipsItShowsTheMarkOnlyWhileOnAndTellsTheListeners) {
    Tap({50, 50});
    // The toggle starts on, so the first click turns it off.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Tap({50, 50});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    Tap({150, 150});  // beside it
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // A press that leaves the toggle before it comes up is no click.
    PointerInput::Down(0, {50, 50});
    // The toggle spans 0 to 100 on both axes, so the release at 150 is outside.
    PointerInput::Up(0, {150, 150});
    Step();
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, OnlyAnInteractableToggleFlipsAndOnlyARealChangeIsTold) {
    toggle->m_interactable = false;
    Tap({50, 50});
    // Switched back on so that only the canvas group can block the second tap.
    toggle->m_interactable = true;
    canvas.gameObject().AddComponent<Engine::CanvasGroup>().m_interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(toggle->IsOn());

    toggle->SetIsOn(true);
    // Setting the value it already has reports nothing, and this call changes the state silently
    // but still hides the mark.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->Enabled());
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ToggleTest, ACopyKeepsItsStateAndShowsItsOwnMark) {
    toggle->SetIsOn(false);
    GameObject& copy = Engine::Instantiate(toggle->gameObject(), &canvas.gameObject().transform());
    auto* copied = copy.GetComponent<Engine::Toggle>();
    EXPECT_FALSE(copied->IsOn());
    ASSERT_TRUE(copied->m_graphic);
    // The copy's reference points to its own cloned mark; otherwise switching the copy would show
    // the original's.
    EXPECT_NE(copied->m_graphic.Get(), check);
    copied->SetIsOn(true);
    EXPECT_TRUE(copied->m_graphic->Enabled());
    EXPECT_FALSE(check->Enabled());
}
