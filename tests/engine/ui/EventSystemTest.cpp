/*
 * Feeds raw pointer events into the input queue, steps the runtime, and checks which objects hear
 * which callbacks and in what order. Recorder components append a line for each callback to a
 * shared journal, so one comparison of the journal covers receiver, order, position and movement.
 * Input waits in the queue until a step routes it; whether events share a step or are spread over
 * several is therefore part of what a test says. The later tests cover failing handlers, destroyed
 * targets, several runtimes and buttons.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/core/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

using Engine::GameObject;
using Engine::PointerEventData;
using Engine::PointerInput;
using Engine::Vector2;

namespace {

/// Writes every pointer callback it gets into a journal.
class PointerRecorder : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IDragHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler {
public:
    // The journal is borrowed, not owned, and has to outlive the component.
    explicit PointerRecorder(std::vector<std::string>* journal) : m_journal(journal) {}
    // When set, the down callback throws after it has been noted, so the journal still shows that
    // the call arrived.
    bool throwOnDown = false;

    void OnPointerDown(const PointerEventData& e) override {
        Note("Down", e);
        if (throwOnDown) throw std::runtime_error("boom");
    }
    void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }

private:
    // Builds lines such as "Pad.Drag 160,80 d60,-20 pressed". The movement is written for drags
    // alone, and "pressed" follows the event's own flag, which is already off in an up or a click.
    void Note(const char* what, const PointerEventData& e) {
        std::string line = gameObject().Name() + "." + what + " " + Str(e.position);
        if (std::string(what) == "Drag") line += " d" + Str(e.delta);
        if (e.pressed) line += " pressed";
        m_journal->push_back(line);
    }
    // The cast drops fractions, which keeps the expected lines short; the tests use whole pixel
    // positions.
    static std::string Str(Vector2 v) {
        return std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
    std::vector<std::string>* m_journal;
};

}  // namespace

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() : canvas(MakeCanvas()) {
        GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }

    /// An image over the given pixel rectangle (canvas scale is 1) with a recorder on it.
    GameObject& Target(const std::string& name, Engine::Rect pixels, GameObject* parent = nullptr) {
        // Both anchors sit in the parent's zero corner, so the offsets are plain pixel positions.
        // The rectangle is given as x, y, width, height: {100, 100, 200, 200} reaches from 100 to
        // 300 on both axes.
        auto& rect = MakeElement(name, parent ? *parent : canvas.gameObject(), {0, 0}, {0, 0},
                                 pixels.Min(), pixels.Max());
        // The image is what the raycast hits, and the recorder is what hears the callback. The
        // tests below take one of the two away to tell these roles apart.
        rect.gameObject().AddComponent<Engine::Image>();
        rect.gameObject().AddComponent<PointerRecorder>(&journal);
        return rect.gameObject();
    }

    // Both events are queued before the step, so down, up and click are all routed within one
    // frame.
    void Tap(Vector2 at) {
        PointerInput::Down(0, at);
        PointerInput::Up(0, at);
        Step();
    }

    Engine::Canvas& canvas;
};

TEST_F(EventSystemTest, ThePressGoesToTheTopmostTargetAndItsDragAndUpFollowIt) {
    Target("Below", {0, 0, 600, 600});
    Target("Above", {100, 100, 200, 200});  // later sibling: drawn and hit on top

    PointerInput::Down(0, {150, 150});
    Step();
    PointerInput::Move(0, {500, 500});  // leaves "Above" for "Below"
    Step();
    PointerInput::Up(0, {500, 500});
    Step();

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Above.Down 150,150 pressed",
                           "Above.Drag 500,500 d350,350 pressed",
                           "Above.Up 500,500",  // released elsewhere: no click
                       }));
}

TEST_F(EventSystemTest, AClickNeedsTheUpOverTheElementThatTookTheDown) {
    Target("Box", {100, 100, 200, 200});
    Tap({150, 150});
    EXPECT_EQ(journal, (std::vector<std::string>{"Box.Down 150,150 pressed", "Box.Up 150,150",
                                                 "Box.Click 150,150"}));
}

TEST_F(EventSystemTest, WhatTheTopmostTargetIsDecidesWhoHearsTheDown) {
    // The arrange functions change the upper of two equal, overlapping targets. As they capture
    // nothing, the lambdas convert to plain function pointers.
    struct Case {
        const char* name;
        void (*arrange)(GameObject& top, GameObject& bottom);
        const char* expected;  // who hears the down, "" for nobody
    };
    const Case cases[] = {
        {"plain", [](GameObject&, GameObject&) {}, "Top"},
        {"top takes no raycasts",
         [](GameObject& top, GameObject&) { top.GetComponent<Engine::Image>()->m_raycastTarget = false; },
         "Bottom"},
        {"top inactive", [](GameObject& top, GameObject&) { top.SetActive(false); }, "Bottom"},
        {"top's image disabled",
         [](GameObject& top, GameObject&) { top.GetComponent<Engine::Image>()->SetEnabled(false); },
         "Bottom"},
        {"top in a group that blocks no raycasts",
         [](GameObject& top, GameObject&) {
             top.AddComponent<Engine::CanvasGroup>().m_blocksRaycasts = false;
         },
         "Bottom"},
        {"top has a target but no handler: it swallows the press",
         [](GameObject& top, GameObject&) { top.GetComponent<PointerRecorder>()->SetEnabled(false); },
         ""},
        {"top is transparent: still hit",
         [](GameObject& top, GameObject&) { top.AddComponent<Engine::CanvasGroup>().m_alpha = 0; },
         "Top"},
        {"top's colour is transparent (not drawn): still hit",
         [](GameObject& top, GameObject&) { top.GetComponent<Engine::Image>()->m_color.a = 0; },
         "Top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& bottom = Target("Bottom", {0, 0, 400, 400});
        GameObject& top = Target("Top", {0, 0, 400, 400});
        c.arrange(top, bottom);
        // Drops the lines of the previous case, since the check below reads the first entry.
        journal.clear();
        PointerInput::Down(0, {200, 200});
        PointerInput::Up(0, {200, 200});
        Step();
        const std::string expected = c.expected;
        // With its recorder disabled, Top is still hit through its image. Bottom is a sibling and
        // not a parent, so the press does not pass on to it.
        if (expected.empty()) {
            EXPECT_TRUE(journal.empty());
        } else {
            ASSERT_FALSE(journal.empty());
            EXPECT_EQ(journal[0], expected + ".Down 200,200 pressed");
        }
        // Both targets go before the next case, or a leftover pair would lie in the same place and
        // could take its press.
        runtime.DestroyImmediate(top);
        runtime.DestroyImmediate(bottom);
    }
}

TEST_F(EventSystemTest, ThePressBubblesUpToTheNearestParentWithAHandler) {
    GameObject& panel = Target("Panel", {0, 0, 1080, 1920});
    // The icon has an image but no recorder, so it is the topmost hit while its parent has to do
    // the hearing.
    auto& icon = MakeElement("Icon", panel, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    icon.gameObject().AddComponent<Engine::Image>();
    Tap({20, 20});
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0], "Panel.Down 20,20 pressed");
    // The click bubbles as the down did, so Panel gets it although the pointer was released over
    // the icon.
    EXPECT_EQ(journal[2], "Panel.Click 20,20");
}

TEST_F(EventSystemTest, ACanvasWithAHigherSortingOrderIsHitFirst) {
    Engine::Canvas& overlay = MakeCanvas({1080, 1920}, 0, "Overlay");
    // Both targets cover the same square, so the order of their canvases alone decides which is
    // hit.
    Target("Back", {0, 0, 400, 400});
    Target("Front", {0, 0, 400, 400}, &overlay.gameObject());
    Tap({10, 10});
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "Front.Down 10,10 pressed");

    // Raise the first canvas above the later one.
    canvas.m_sortingOrder = 5;
    journal.clear();
    Tap({10, 10});
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "Back.Down 10,10 pressed");
}

TEST_F(EventSystemTest, MovesQueuedInOneFrameArriveAsOneDragAndStillnessAsNone) {
    Target("Pad", {0, 0, 1080, 1920});
    PointerInput::Down(0, {100, 100});
    Step();
    // The three moves are merged: the drag carries the last position, and its movement is measured
    // from the last one reported, 160,80 - 100,100 = 60,-20.
    PointerInput::Move(0, {110, 100});
    PointerInput::Move(0, {130, 90});
    PointerInput::Move(0, {160, 80});
    Step();
    PointerInput::Move(0, {160, 80});  // no movement
    Step();
    PointerInput::Up(0, {170, 80});  // the release moved: that movement is still dragged
    Step();
    // The click comes in spite of two drags. Movement does not cancel it as long as the up is over
    // the object that took the down.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Pad.Down 100,100 pressed",
                           "Pad.Drag 160,80 d60,-20 pressed",
                           "Pad.Drag 170,80 d10,0 pressed",
                           "Pad.Up 170,80",
                           "Pad.Click 170,80",
                       }));
}

TEST_F(EventSystemTest, TwoFingersKeepTheirOwnPresses) {
    Target("Left", {0, 0, 500, 1920});
    Target("Right", {580, 0, 500, 1920});
    // The two pointer ids are interleaved within a single frame, so a press kept in shared state
    // would mix up their targets or movements.
    PointerInput::Down(1, {100, 100});
    PointerInput::Down(2, {900, 100});
    PointerInput::Move(1, {120, 100});
    PointerInput::Move(2, {880, 100});
    PointerInput::Up(2, {880, 100});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Left.Down 100,100 pressed",
                           "Right.Down 900,100 pressed",
                           "Left.Drag 120,100 d20,0 pressed",
                           "Right.Drag 880,100 d-20,0 pressed",
                           "Right.Up 880,100",
                           "Right.Click 880,100",
                       }));
    // Pointer 1 was never released, so its press outlives the frame.
    EXPECT_TRUE(Engine::EventSystem::Current()->IsPointerDown(1));
    EXPECT_FALSE(Engine::EventSystem::Current()->IsPointerDown(2));
}

TEST_F(EventSystemTest, ASecondDownWithoutAnUpFirstReleasesTheOldPress) {
    Target("A", {0, 0, 100, 100});
    Target("B", {200, 0, 100, 100});
    PointerInput::Down(0, {50, 50});
    PointerInput::Down(0, {250, 50});  // the up between them was lost
    Step();
    // The missing up is made at the old position, 50,50, and not where the new down landed. That
    // is still over A, so A gets its click as well before B hears anything.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Down 50,50 pressed", "A.Up 50,50",
                                                 "A.Click 50,50", "B.Down 250,50 pressed"}));
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndRoutingGoesOn) {
    Target("Faulty", {0, 0, 100, 100}).GetComponent<PointerRecorder>()->throwOnDown = true;
    Tap({50, 50});
    // The log entry names both the callback and the object, and the exception's own text follows.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "OnPointerDown of 'Faulty': boom"), 1);
    // The press stays with the object although its down handler threw, so the up and the click
    // still find it.
    EXPECT_EQ(journal.back(), "Faulty.Click 50,50");
}

TEST_F(EventSystemTest, ATargetDestroyedDuringThePressHearsNothingMore) {
    GameObject& box = Target("Box", {0, 0, 100, 100});
    PointerInput::Down(0, {50, 50});
    Step();
    // The object goes away while the pointer is still held, so the event system is left with a
    // press whose target no longer exists. The later move and up must pass without reaching it.
    Engine::Destroy(box);
    Step();  // removed at the end of this frame
    PointerInput::Move(0, {60, 60});
    PointerInput::Up(0, {60, 60});
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Box.Down 50,50 pressed"}));
}

TEST_F(EventSystemTest, OnlyOneEventSystemRoutesTheInput) {
    // The fixture's own event system came first and stays in charge; the second one stands by with
    // a warning. If both routed, the tap below would leave six lines.
    GameObject::Create("SecondEventSystem").AddComponent<Engine::EventSystem>();
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "'SecondEventSystem' waits"), 1);
    Target("Box", {0, 0, 100, 100});
    Tap({50, 50});
    EXPECT_EQ(journal.size(), 3u);  // down, up, click: once each
}

TEST_F(EventSystemTest, AnotherRuntimeHasItsOwnEventSystemAndCanvases) {
    Engine::EventSystem* outer = Engine::EventSystem::Current();
    ASSERT_NE(outer, nullptr);
    {
        // A new runtime becomes the current one for as long as this scope lasts. It starts without
        // event system or canvases, and the outer ones are current again once it ends.
        Engine::Runtime inner;
        EXPECT_EQ(Engine::EventSystem::Current(), nullptr);
        EXPECT_TRUE(Engine::Canvas::RootCanvases().empty());
        GameObject::Create("InnerEventSystem").AddComponent<Engine::EventSystem>();
        // The outer event system does not count in here, so the inner one takes over without
        // having to wait.
        EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "waits"), 0);
    }
    EXPECT_EQ(Engine::EventSystem::Current(), outer);
    EXPECT_EQ(Engine::Canvas::RootCanvases(), std::vector<Engine::Canvas*>{&canvas});
}

TEST_F(EventSystemTest, ButtonsClickWhileTheyAndTheirGroupsAreInteractable) {
    auto& rect = MakeElement("Button", canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100});
    rect.gameObject().AddComponent<Engine::Image>();
    auto& button = rect.gameObject().AddComponent<Engine::Button>();
    // The group sits on the canvas object, above the button, so it reaches the button through the
    // hierarchy.
    auto& group = canvas.gameObject().AddComponent<Engine::CanvasGroup>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    PointerInput::Down(0, {50, 50});
    // Down and up get separate steps here, so that the held state can be seen between them.
    Step();
    EXPECT_TRUE(button.IsPressed());
    PointerInput::Up(0, {50, 50});
    Step();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);

    button.m_interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);

    button.m_interactable = true;
    group.m_interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    // The button's own flag is on again, so this answer comes from the group above it.
    EXPECT_FALSE(button.IsInteractable());

    group.SetEnabled(false);  // a disabled group says nothing
    // The group's flag is still off; disabling the component is what lets the click through.
    Tap({50, 50});
    EXPECT_EQ(clicks, 2);
}
