/*
 * Checks how KeyInput turns presses and releases into per-frame state: events sent between frames
 * show only after the next Step, and the down and up flags last for that one frame.
 */
#include "engine/platform/KeyInput.h"
#include "support/EngineTest.h"

namespace {

using Engine::KeyCode;
using Engine::KeyInput;

using KeyInputTest = EngineTest;

TEST_F(KeyInputTest, AReleaseCountsInTheFrameAfterItAndOnlyThere) {
    KeyInput::Press(KeyCode::Escape);
    // Still false, because no frame has begun since the press.
    EXPECT_FALSE(KeyInput::GetKeyDown(KeyCode::Escape));
    Step();
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(KeyInput::GetKey(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKeyUp(KeyCode::Escape));
    KeyInput::Release(KeyCode::Escape);
    Step();
    EXPECT_TRUE(KeyInput::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKey(KeyCode::Escape));
    Step();
    EXPECT_FALSE(KeyInput::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKeyDown(KeyCode::Escape));
}

TEST_F(KeyInputTest, ATapBetweenTwoFramesIsBothDownAndUpAndKeysAreApart) {
    KeyInput::Press(KeyCode::Escape);
    KeyInput::Release(KeyCode::Escape);
    KeyInput::Release(KeyCode::V);  // never pressed: no release
    Step();
    // Both events fell before the same frame, so both flags are set although the key is no longer
    // held.
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(KeyInput::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKey(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKeyUp(KeyCode::V));
}

TEST_F(KeyInputTest, AUsedKeyIsGoneForTheRestOfTheFrameAndOthersAndTheNextFrameAreUntouched) {
    KeyInput::Press(KeyCode::Escape);
    KeyInput::Release(KeyCode::Escape);
    KeyInput::Press(KeyCode::P);
    Step();
    KeyInput::Use(KeyCode::Escape);
    EXPECT_FALSE(KeyInput::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(KeyInput::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::P));
    // Pressed after Use, yet it counts in the next frame: Use hides only the current frame's
    // state.
    KeyInput::Press(KeyCode::Escape);
    Step();
    EXPECT_TRUE(KeyInput::GetKeyDown(KeyCode::Escape));
}

}  // namespace
