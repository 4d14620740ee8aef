/*
 * Checks the calls that scene files bind to buttons, toggles and clip events by target id, method
 * name and argument. The fixture writes scenes and clips into a temporary folder, loads them
 * through the resource and scene managers, and drives them with taps and frame time. A recording
 * component appends each call to a journal that the tests compare. The last test feeds in faulty
 * bindings and checks where the resulting error points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

using Engine::AssetError;
using Engine::GameObject;
using Engine::PointerInput;

namespace {

/// Records every bound call it gets, with its object's name and the frame time.
class Screen : public Engine::Component {
public:
    // Hands the visitor each method's name and pointer. These names are what a binding's "method"
    // is matched against, and the pointer's parameter type decides which argument is accepted, so
    // a method left out of this list cannot be bound.
    template <class V>
    static void Messages(V& v) {
        v("Close", &Screen::Close);
        v("Count", &Screen::Count);
        v("Scale", &Screen::Scale);
        v("Say", &Screen::Say);
        v("Ping", &Screen::Ping);
    }

    void Close(bool autoStart) { Note("Close(" + std::string(autoStart ? "true" : "false") + ")"); }
    void Count(int n) { Note("Count(" + std::to_string(n) + ")"); }
    // std::to_string writes six decimals, so an argument of 2 is recorded as "2.000000".
    void Scale(float f) { Note("Scale(" + std::to_string(f) + ")"); }
    void Say(const std::string& text) { Note("Say(" + text + ")"); }
    void Ping() { Note("Ping()"); }

    // Static because the loader creates these components and no test gets to pass them anything.
    // It must point to a live vector before any method runs; the fixture's constructor sees to
    // that.
    static std::vector<std::string>* journal;

private:
    // Puts the object's name in front, as in "Banner.Count(0)", so calls to two components of this
    // class can be told apart.
    void Note(const std::string& call) { journal->push_back(gameObject().Name() + "." + call); }
};
std::vector<std::string>* Screen::journal = nullptr;

/// Its first listed method has a name the other class also lists.
class Other : public Engine::Component {
public:
    template <class V>
    static void Messages(V& v) {
        // In the scenes this component comes before Screen on the same object. A binding that
        // targets the object must therefore look past it to find a method such as Close.
        v("Mute", &Other::Mute);
    }
    void Mute() {}
};

// A screen with a button over its left half bound to methods of the screen (through the
// object's id and through the component's) and of the banner, whose clip has two events.
constexpr const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": 2, "name": "Screen", "components": [
      {"type": "RectTransform", "fields": {"m_anchorMin": [0, 0], "m_anchorMax": [1, 1],
                                          "m_sizeDelta": [0, 0]}},
      {"type": "Other"}, {"type": "Screen", "id": 21}],
     "children": [
      {"name": "CloseButton", "components": [
        {"type": "RectTransform", "fields": {"m_anchorMin": [0, 0], "m_anchorMax": [0.5, 1],
                                            "m_sizeDelta": [0, 0]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"m_onClick": [
          {"target": 2, "method": "Close", "argument": true},
          {"target": 21, "method": "Scale", "argument": 2},
          {"target": 3, "method": "Ping"}]}}]},
      {"name": "MuteToggle", "components": [
        {"type": "RectTransform", "fields": {"m_anchorMin": [0.5, 0.75], "m_anchorMax": [1, 1],
                                            "m_sizeDelta": [0, 0]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"m_onValueChanged": [
          {"target": 21, "method": "Say", "argument": "switched"}]}}]},
      {"id": 3, "name": "Banner", "components": [
        {"type": "Screen"},
        {"type": "AnimationPlayer", "fields": {"m_clip": "Clips/Banner", "m_events": [
          {"event": "Text", "target": 2, "method": "Say", "argument": "LevelCompleteText"},
          {"event": "Start", "target": 3, "method": "Count", "argument": 0}]}}]}]}]}
]})";

// Events at 0 and at 1 s of a clip that lasts 1.5 s.
constexpr const char* kClip = R"({"curves": [{"property": "ScaleX", "keys": [[0, 1], [1.5, 2]]}],
  "events": [{"time": 1, "name": "Text"}, {"time": 0, "name": "Start"}]})";

// On the 1080 x 1920 screen set here, the anchors in kScene put the button at x 0 to 540 over the
// full height and the toggle at x 540 to 1080, y 1440 to 1920, with y counted from the bottom. The
// points tapped in the tests depend on these numbers.
class BoundCallTest : public EngineTest {
protected:
    BoundCallTest() {
        Engine::Screen::SetSize(1080, 1920);
        Engine::Resources::SetRoot(root.Path());
        Engine::RegisterRenderAssets();
        auto& registry = Engine::ComponentRegistry::Instance();
        Engine::RegisterRenderComponents(registry);
        Engine::RegisterUiComponents(registry);
        // Scene files name component types by text, so both test classes have to be registered
        // before a scene that uses them is loaded.
        registry.Register<Screen>();
        registry.Register<Other>();
        Screen::journal = &journal;
        // The scene refers to this clip by path, so the file must exist before the scene is
        // loaded.
        Write("Clips/Banner.anim", kClip);
    }
    // Runs before the root member is destroyed, so the resource root does not go on naming a
    // deleted folder.
    ~BoundCallTest() override { Engine::Resources::SetRoot({}); }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before anything reads it.
        std::ofstream(file) << text;
    }

    /// Loads the scene file at the end of a frame; its errors reach the caller.
    void Load(const std::string& name, const std::string& text) {
        Write("Scenes/" + name + ".scene", text);
        // Resource paths leave out the extension that the file on disk carries, though an
        // AssetError's file name includes it.
        auto file = Engine::Resources::Load<Engine::SceneFile>("Scenes/" + name);
        // The builder captures the file handle by value because it can be called after this
        // function has returned.
        Engine::SceneManager::RegisterScene(name,
                                            [file](Engine::Scene& scene) { file->Build(scene); });
        Engine::SceneManager::LoadScene(name);
    }

    // Press and release both arrive before the frame runs, so one Step handles a whole click.
    void Tap(Engine::Vector2 at) {
        PointerInput::Down(0, at);
        PointerInput::Up(0, at);
        Step();
    }

    TemporaryFolder root{"tarvo-bindings"};
};

TEST_F(BoundCallTest, ClicksThroughThePointerMakeTheBoundCallsWithTheirArguments) {
    Load("Screen", kScene);
    Step();
    // The banner's clip has an event at time 0, which the frame above may already have recorded.
    journal.clear();
    auto* button = GameObject::Find("CloseButton")->GetComponent<Engine::Button>();
    int listened = 0;
    // Listeners added in code run after the calls bound in the file, so "listener" is expected
    // last.
    button->onClick.AddListener([&] { journal.push_back("listener"); ++listened; });

    Tap({800, 900});  // beside the button and below the toggle
    EXPECT_TRUE(journal.empty());
    Tap({200, 900});
    // Target 2 is the object, and its Close is found on the second component; target 21 is the
    // Screen component itself. The whole number 2 in the file is accepted for a float parameter.
    EXPECT_EQ(journal, (std::vector<std::string>{"Screen.Close(true)", "Screen.Scale(2.000000)",
                                                 "Banner.Ping()", "listener"}));

    journal.clear();
    auto* toggle = GameObject::Find("MuteToggle")->GetComponent<Engine::Toggle>();
    toggle->onValueChanged.AddListener(
        [&](bool on) { journal.push_back(on ? "listener(on)" : "listener(off)"); });
    Tap({800, 1800});
    Tap({800, 1800});
    // The toggle starts on, so the first tap switches it off. The bound call passes its fixed text
    // both times, while the listener gets the new state.
    EXPECT_EQ(journal, (std::vector<std::string>{"Screen.Say(switched)", "listener(off)",
                                                 "Screen.Say(switched)", "listener(on)"}));
}

// SetActive belongs to the object and not to a component, so these bindings need the object's id
// as target.
TEST_F(BoundCallTest, AnObjectsSetActiveOpensAndClosesItFromButtons) {
    // The open button over the left half; the panel, over the right half, closes itself.
    Load("Panel", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Open", "components": [
          {"type": "RectTransform", "fields": {"m_anchorMin": [0, 0], "m_anchorMax": [0.5, 1],
                                              "m_sizeDelta": [0, 0]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"m_onClick": [
            {"target": 5, "method": "SetActive", "argument": true}]}}]},
        {"id": 5, "name": "Panel", "active": false, "components": [
          {"type": "RectTransform", "fields": {"m_anchorMin": [0.5, 0], "m_anchorMax": [1, 1],
                                              "m_sizeDelta": [0, 0]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"m_onClick": [
            {"target": 5, "method": "SetActive", "argument": false}]}}]}]}]})");
    Step();
    // The panel is still inactive at this point and is reached through its parent's transform.
    GameObject& panel = GameObject::Find("Canvas")->transform().Find("Panel")->gameObject();
    Tap({800, 900});
    EXPECT_FALSE(panel.ActiveSelf());  // hidden: takes no press
    Tap({200, 900});
    EXPECT_TRUE(panel.ActiveSelf());
    // The panel is now showing, so its own button takes the press and passes false to the object
    // it sits on.
    Tap({800, 900});
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(BoundCallTest, AClipEventCallsItsBindingWhenThePlayheadPassesItsTime) {
    Load("Screen", kScene);
    EXPECT_TRUE(journal.empty());
    Step();  // the first frame of playing
    // An event at time 0 is not skipped when playing starts. It comes first although the clip file
    // lists it after "Text": time decides, not position in the file.
    EXPECT_EQ(journal, std::vector<std::string>{"Banner.Count(0)"});
    // The playhead stops just short of the event at 1 s; the 0.04 s that follow carry it across.
    RunFor(0.98);
    EXPECT_EQ(journal.size(), 1u);
    RunFor(0.04);
    EXPECT_EQ(journal, (std::vector<std::string>{"Banner.Count(0)", "Screen.Say(LevelCompleteText)"}));
    // Goes well past the clip's end at 1.5 s, so a clip that wrapped round would call again.
    RunFor(2);  // played once: nothing more
    EXPECT_EQ(journal.size(), 2u);

    auto* player = GameObject::Find("Banner")->GetComponent<Engine::AnimationPlayer>();
    // Takes the playhead back to 0, so that Play passes the start event a second time.
    player->Rewind();
    player->Play();
    Step();
    EXPECT_EQ(journal.back(), "Banner.Count(0)");
}

TEST_F(BoundCallTest, ALoopingClipCallsOncePerPassAndPingPongOnTheWayBackToo) {
    Write("Clips/Tick.anim", R"({"wrap": "Loop", "curves": [{"property": "Alpha",
      "keys": [[0, 0], [0.5, 1]]}], "events": [{"time": 0.2, "name": "Tick"}]})");
    Write("Clips/Swing.anim", R"({"wrap": "PingPong", "curves": [{"property": "Alpha",
      "keys": [[0, 0], [0.5, 1]]}], "events": [{"time": 0.2, "name": "Tick"}]})");
    // Both clips last 0.5 s. Looping passes 0.2 every 0.5 s; ping-pong takes 1 s there and back,
    // so it also passes on the return, at 1 - 0.2 = 0.8.
    for (const char* clip : {"Clips/Tick", "Clips/Swing"}) {
        GameObject& object = GameObject::Create(clip);
        Screen& screen = object.AddComponent<Screen>();
        auto& player = object.AddComponent<Engine::AnimationPlayer>();
        player.m_clip = Engine::Resources::Load<Engine::AnimationClip>(clip);
        Engine::AnimationEventBinding binding;
        binding.event = "Tick";
        // Built in code, the binding takes the component's pointer directly in place of an id from
        // a file.
        binding.target = &screen;
        binding.method = "Ping";
        player.m_events.push_back(binding);
        journal.clear();
        player.Play();
        // The next event would come at 2.2 s in either mode, so stopping here leaves room for
        // small differences in frame time.
        RunFor(1.95);  // loop: 0.2, 0.7, 1.2, 1.7; ping-pong: 0.2, 0.8, 1.2, 1.8
        EXPECT_EQ(journal.size(), 4u) << clip;
        // Otherwise the looping player would go on writing to the shared journal while the
        // ping-pong clip is being counted.
        object.SetActive(false);
    }
}

TEST_F(BoundCallTest, ACloneCallsTheCloneOfItsTarget) {
    Load("Screen", kScene);
    Step();
    GameObject& canvas = *GameObject::Find("Canvas");
    GameObject& screen = *GameObject::Find("Screen");
    // Targets inside the copied subtree must move to their copies: the button's object, component
    // and banner targets all lie below this root.
    GameObject& copy = Engine::Instantiate(screen, &canvas.transform());
    // Journal entries begin with the object's name, so the copies need names of their own to be
    // told from the originals.
    copy.SetName("Copy");
    copy.transform().Find("Banner")->gameObject().SetName("CopyBanner");
    // The original covers the same area as the copy, so it is hidden to leave the copy's button as
    // the one under the tap.
    screen.SetActive(false);
    Step();
    journal.clear();

    Tap({200, 900});
    // A target still tied to the original would show up here as "Screen." or "Banner.".
    EXPECT_EQ(journal, (std::vector<std::string>{"Copy.Close(true)", "Copy.Scale(2.000000)",
                                                 "CopyBanner.Ping()"}));
}

TEST_F(BoundCallTest, BadBindingsAreAssetErrorsNamingFileObjectAndField) {
    // The text lands inside the m_onClick array, so a case can supply several bindings separated
    // by commas; the error then carries the index of the faulty one, as in m_onClick[1].
    auto scene = [](const std::string& calls) {
        return R"({"objects": [
          {"id": 1, "name": "Panel", "components": [{"type": "Other"}, {"type": "Screen", "id": 9}],
           "children": [{"name": "Close", "components": [
             {"type": "Button", "fields": {"m_onClick": [)" +
               calls + R"(]}}]}]}]})";
    };
    struct Case {
        std::string calls;
        const char* field;
        const char* detail;
    };
    // An object target searches its components and the error names the object; a component target
    // searches that class alone. No argument is converted to fit: 1 is not a bool and 1.5 is not
    // an int. A fault in a single key adds it to the field path, as in ".target", while a mismatch
    // between method and argument is reported on the whole binding.
    const Case cases[] = {
        {R"({"target": 1, "method": "Clos", "argument": true})", "Button.m_onClick[0]",
         "no component of 'Panel' has a method \"Clos\" to bind"},
        {R"({"target": 9, "method": "Mute"})", "Button.m_onClick[0]",
         "Screen has no method \"Mute\" to bind"},
        {R"({"target": 1, "method": "Close", "argument": 1})", "Button.m_onClick[0]",
         "Screen.Close takes a bool, not an int"},
        {R"({"target": 1, "method": "Count", "argument": 1.5})", "Button.m_onClick[0]",
         "Screen.Count takes an int, not a float"},
        {R"({"target": 1, "method": "Say"})", "Button.m_onClick[0]",
         "Screen.Say takes a text, not no argument"},
        {R"({"target": 1, "method": "Ping", "argument": "x"})", "Button.m_onClick[0]",
         "Screen.Ping takes no argument"},
        {R"({"target": 1, "method": "SetActive", "argument": 1})", "Button.m_onClick[0]",
         "GameObject.SetActive takes a bool, not an int"},
        {R"({"target": 9, "method": "SetActive", "argument": true})", "Button.m_onClick[0]",
         "Screen has no method \"SetActive\" to bind"},
        {R"({"target": 1, "method": "Ping"}, {"method": "Ping"})", "Button.m_onClick[1]",
         "names no target"},
        {R"({"target": 1})", "Button.m_onClick[0]", "names no method"},
        {R"({"target": 7, "method": "Ping"})", "Button.m_onClick[0].target",
         "names no object or component of this file"},
        {R"({"target": 1, "method": "Count", "argument": [1]})", "Button.m_onClick[0].argument",
         "expected null, true, false, a number or a string, found array"},
        {R"({"target": 1, "method": "Ping", "arg": 1})", "Button.m_onClick[0].arg",
         "unknown field"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh name per case means a fresh file and scene, so no case can pick up what an
        // earlier one loaded or registered.
        const std::string name = "Bad" + std::to_string(index++);
        try {
            Load(name, scene(c.calls));
            // Loading and the frame share the try block, so the error counts whichever of the two
            // raises it.
            Step();
            ADD_FAILURE() << "loaded " << c.calls;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), "Scenes/" + name + ".scene") << c.calls;
            // The path leads to the object that holds the binding, here the button's, not to the
            // target that the binding names.
            EXPECT_EQ(error.ObjectPath(), "Panel/Close") << c.calls;
            EXPECT_EQ(error.Field(), c.field) << c.calls;
            EXPECT_EQ(error.Detail(), c.detail) << c.calls;
        }
    }
    // An animation event binding is checked the same way.
    try {
        // Say takes a text, so the false given here must be refused. The banner is a root object,
        // so its path is just its name.
        Load("BadEvent", R"({"objects": [{"id": 1, "name": "Banner", "components": [
          {"type": "Screen"}, {"type": "AnimationPlayer", "fields": {"m_clip": "Clips/Banner",
           "m_events": [{"event": "Text", "target": 1, "method": "Say", "argument": false}]}}]}]})");
        Step();
        ADD_FAILURE() << "loaded a bad event binding";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.ObjectPath(), "Banner");
        EXPECT_EQ(error.Field(), "AnimationPlayer.m_events[0]");
        EXPECT_EQ(error.Detail(), "Screen.Say takes a text, not a bool");
    }
}

}  // namespace
