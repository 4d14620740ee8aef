/*
 * Feeds hand-made SDL events straight into SdlInput, without a window or SDL's queue, and checks
 * what the engine receives. Pointer events go to PointerInput's queue, which `ExpectEvents`
 * empties; key states and pause reports are read after `Step` has run a frame. What the frame loop
 * itself must do, such as quit or toggle fullscreen, comes back as the Action that `Handle`
 * returns. The input object remembers pressed buttons, fingers and controller controls between
 * calls, so the order of events within a test matters.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/KeyInput.h"
#include "engine/platform/PointerInput.h"
#include "support/EngineTest.h"

namespace {

using Action = Engine::SdlInput::Action;
using Engine::PointerPhase;
using Engine::Vector2;

// `which` is the mouse's id; SDL_TOUCH_MOUSEID there marks a click that SDL made up from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Carries no button state, so whether a motion is a drag depends on the presses the input has seen
// before it.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// `x` and `y` are fractions of the window from its top-left corner, not points. The default touch
// device is an arbitrary one that differs from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Sets only the kind of window event. The size fields stay zero, so a resize can be checked by its
// Action but not by a size.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public EngineTest {
protected:
    // The factor of 2 between points and pixels makes a forgotten conversion show up in the
    // expected positions.
    SdlInputTest() {
        // A high-density window: 100 × 200 points drawn on 200 × 400 pixels.
        input.SetViewSize({100, 200}, {200, 400});
    }

    // Compares the queue in order of arrival and leaves it empty. The size is asserted first
    // because the loop indexes both lists; a failed assertion leaves this helper, not the calling
    // test.
    void ExpectEvents(const std::vector<Engine::PointerEvent>& expected) {
        const std::vector<Engine::PointerEvent> actual = Engine::PointerInput::TakeAll();
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(expected[i].id, actual[i].id) << "event " << i;
            EXPECT_EQ(expected[i].phase, actual[i].phase) << "event " << i;
            EXPECT_FLOAT_EQ(expected[i].position.x, actual[i].position.x) << "event " << i;
            EXPECT_FLOAT_EQ(expected[i].position.y, actual[i].position.y) << "event " << i;
        }
    }

    Engine::SdlInput input;
};

TEST_F(SdlInputTest, MouseDragBecomesPointerZeroInPixelsFromTheBottom) {
    input.Handle(Motion(5, 5));  // hovering is no drag
    // Points become pixels and y is flipped: x = 10 × 2 = 20, y = 400 - 20 × 2 = 360.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Handle(Motion(30, 40));
    // Another button pressed in the middle of a drag neither starts a second pointer nor moves the
    // first.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT));
    input.Handle(Button(SDL_MOUSEBUTTONUP, 50, 200));
    // The drag has ended, so this motion is hovering again, and the release after it has no press
    // to match; neither gives an event.
    input.Handle(Motion(60, 60));
    input.Handle(Button(SDL_MOUSEBUTTONUP, 60, 60));
    ExpectEvents({{0, PointerPhase::Down, {20, 360}},
                  {0, PointerPhase::Move, {60, 320}},
                  {0, PointerPhase::Up, {100, 0}}});
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReusedAfterTheyLift) {
    // Touch ids start at 1, as 0 is the mouse. This finger lands at x = 0.5 × 200 = 100, y = (1 -
    // 0.25) × 400 = 300.
    input.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    input.Handle(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    EXPECT_EQ(1u, input.FingersDown());
    // Takes id 1, which finger 9001 has just freed, while finger 42 is still down and keeps id 2.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 1.0f, 0.0f));
    input.Handle(Finger(SDL_FINGERUP, 5, 0.1f, 0.1f));      // never went down
    input.Handle(Finger(SDL_FINGERMOTION, 6, 0.1f, 0.1f));  // never went down
    ExpectEvents({{1, PointerPhase::Down, {100, 300}},
                  {2, PointerPhase::Down, {0, 0}},
                  {1, PointerPhase::Move, {100, 200}},
                  {1, PointerPhase::Up, {100, 200}},
                  {1, PointerPhase::Down, {200, 400}}});
}

TEST_F(SdlInputTest, SyntheticCopiesOfTouchesAndClicksAreIgnored) {
    // SDL can send a touch a second time as a mouse event and a click a second time as a touch.
    // Taking both would report one press twice.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    input.Handle(Motion(20, 20, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(0u, Engine::PointerInput::PendingCount());
}

class PauseRecorder : public Engine::Component {
public:
    void Awake() override {
        // The listener is tied to this component, whose `this` the lambda captures. Reports are
        // kept in order, so a repeated one would show as an extra entry.
        Engine::ApplicationPause::Listen(*this, [this](bool paused) { seen.push_back(paused); });
    }
    std::vector<bool> seen;
};

TEST_F(SdlInputTest, FocusAndMinimiseReportPauseChangesOnly) {
    auto& recorder = Engine::GameObject::Create("Listener").AddComponent<PauseRecorder>();
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(recorder.seen.empty()) << "delivered at the next frame, not at once";
    Step();
    EXPECT_EQ(std::vector<bool>{true}, recorder.seen);

    // The lost focus has already paused the game, so minimising adds no report, and restoring plus
    // regaining focus give a single false.
    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(input.Minimised());
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Step();
    EXPECT_EQ((std::vector<bool>{true, false}), recorder.seen);

    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    input.Handle(background);
    // Both changes came before this one frame, yet both are reported, in order: a short trip to
    // the background is not merged away.
    Step();
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), recorder.seen);
}

TEST_F(SdlInputTest, TheBackKeySpaceAndLettersReachTheKeysTheGameReads) {
    using Engine::KeyCode;
    using Engine::KeyInput;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The back key is read as Escape. F1 is not among the keys checked below; it is handled like
    // the rest, with no action for the loop.
    for (SDL_Keycode sym : {SDLK_AC_BACK, SDLK_SPACE, SDLK_p, SDLK_F1}) {
        key.key.keysym.sym = sym;
        EXPECT_EQ(Action::None, input.Handle(key));
    }
    // The presses are read as `GetKeyDown` in the frame that follows them, so one has to run
    // first.
    Step();
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::P));
    EXPECT_FALSE(KeyInput::GetKeyDown(KeyCode::Q));
}

TEST_F(SdlInputTest, ArrowsAndAControllersStickShouldersAndPadTurnLeftAndRight) {
    using Engine::KeyCode;
    using Engine::KeyInput;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The arrows are never released. They stay held as Left and Right, and must not count as
    // PadLeft or PadRight.
    for (SDL_Keycode sym : {SDLK_LEFT, SDLK_RIGHT}) {
        key.key.keysym.sym = sym;
        input.Handle(key);
    }
    const auto axis = [&](SDL_JoystickID pad, Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = which;
        e.caxis.value = value;
        input.Handle(e);
    };
    const auto button = [&](SDL_JoystickID pad, Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = which;
        input.Handle(e);
    };
    // Every call runs a frame before it reads the keys, so a `GetKeyDown` right after it tells
    // whether the key went down in that same frame.
    const auto held = [&] {
        Step();
        return std::pair(KeyInput::GetKey(KeyCode::PadLeft), KeyInput::GetKey(KeyCode::PadRight));
    };
    EXPECT_EQ(held(), std::pair(false, false));
    EXPECT_TRUE(KeyInput::GetKey(KeyCode::Left));
    EXPECT_TRUE(KeyInput::GetKey(KeyCode::Right));
    // The stick turns past half way and stops only within a quarter; its other axes do nothing.
    axis(1, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    // 10000 of 32768 is about 0.31: short of the half needed to start a turn.
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -10000);
    EXPECT_EQ(held(), std::pair(false, false));
    // About 0.61 of the full range, past half, so the turn starts.
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(held(), std::pair(true, false));
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::PadLeft));
    // The same 0.31 that did not start a turn now keeps it going, as it is still above a quarter.
    // The gap stops a stick near one limit from flickering.
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, -10000);
    EXPECT_EQ(held(), std::pair(true, false));
    axis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(held(), std::pair(false, false));
    // A shoulder and the pad's arrow on one side, or two controllers: left until both let go.
    button(1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    button(2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    // This button belongs to neither side, so it must not change the result.
    button(2, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(held(), std::pair(true, true));
    // The pad's right arrow on the same controller is still down, so the right side stays held.
    button(1, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_EQ(held(), std::pair(true, true));
    button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(held(), std::pair(true, false));
    // A controller unplugged lets go of what it held.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal `which` is the controller's instance id, the same id its button events carry.
    // Its left shoulder was never released, so only the removal can clear that side.
    removed.cdevice.which = 2;
    input.Handle(removed);
    EXPECT_EQ(held(), std::pair(false, false));
}

TEST_F(SdlInputTest, QuitResizeAndOtherEventsTellTheLoopWhatToDo) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Action::Quit, input.Handle(quit));
    EXPECT_EQ(Action::Resized, input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
    EXPECT_EQ(Action::None, input.Handle(Window(SDL_WINDOWEVENT_MOVED)));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Each case is sent twice, first as a fresh press and then as a repeat. Either Alt key with
    // either Enter key toggles; Enter alone is left to the game.
    for (auto [sym, mod, action] : {std::tuple{SDLK_F11, KMOD_NONE, Action::ToggleFullscreen},
                                    std::tuple{SDLK_RETURN, KMOD_LALT, Action::ToggleFullscreen},
                                    std::tuple{SDLK_KP_ENTER, KMOD_RALT, Action::ToggleFullscreen},
                                    std::tuple{SDLK_RETURN, KMOD_NONE, Action::None}}) {
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        key.key.repeat = 0;
        EXPECT_EQ(action, input.Handle(key)) << SDL_GetKeyName(sym) << " with modifiers " << mod;
        key.key.repeat = 1;
        EXPECT_EQ(Action::None, input.Handle(key)) << "a held key toggles once";
    }
    // The loop reuses one event and leaves `repeat` at 1, which would make the next press count as
    // a held key.
    key.key.repeat = 0;
    key.key.keysym.mod = KMOD_NONE;
    key.key.keysym.sym = SDLK_F12;
#ifdef NDEBUG
    // With NDEBUG defined F12 asks for nothing; in other builds it asks the loop for a screenshot.
    EXPECT_EQ(Action::None, input.Handle(key));
#else
    EXPECT_EQ(Action::Screenshot, input.Handle(key));
    key.key.repeat = 1;
    EXPECT_EQ(Action::None, input.Handle(key)) << "a held key takes one picture";
#endif
}

}  // namespace
