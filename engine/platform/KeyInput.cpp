#include "engine/platform/KeyInput.h"

#include <bitset>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

constexpr size_t kKeyCount = size_t(kKeyCodeCount);

// One per engine; hooks itself into the frame the first time keys are used.
class KeyState {
public:
    KeyState() {
        Runtime::Current().AddStageHook(FrameStage::PlatformMessages, [this] { NextFrame(); });
    }

    std::vector<std::pair<KeyCode, bool>> queue;  // key, pressed
    std::bitset<kKeyCount> held, down, up;

private:
    void NextFrame() {
        down.reset();
        up.reset();
        // A press and release between two frames still counts as both.
        for (const auto& [key, pressed] : std::exchange(queue, {})) {
            const size_t i = size_t(key);
            if (pressed && !held[i]) down[i] = true;
            if (!pressed && held[i]) up[i] = true;
            held[i] = pressed;
        }
    }
};

KeyState& State() {
    return Runtime::Current().Extension<KeyState>();
}

}  // namespace

void KeyInput::Press(KeyCode key) {
    State().queue.emplace_back(key, true);
}
void KeyInput::Release(KeyCode key) {
    State().queue.emplace_back(key, false);
}

bool KeyInput::GetKeyDown(KeyCode key) {
    return State().down[size_t(key)];
}
bool KeyInput::GetKeyUp(KeyCode key) {
    return State().up[size_t(key)];
}
bool KeyInput::GetKey(KeyCode key) {
    return State().held[size_t(key)];
}
void KeyInput::Use(KeyCode key) {
    KeyState& state = State();
    state.down[size_t(key)] = false;
    state.up[size_t(key)] = false;
}

}  // namespace Engine
