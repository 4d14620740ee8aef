#pragma once

namespace Engine {

/// The keys the game reads. `Escape` is the back key: the Escape key on a desktop, the system
/// back button on a phone. Space and the letters serve the desktop's shortcuts (pause) and
/// debug keys. The arrows and a game controller's left and right (its left stick or its
/// shoulder buttons, `PadLeft` and `PadRight`) turn the ring.
// clang-format off
enum class KeyCode {
    Escape,
    Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Left, Right,
    PadLeft, PadRight,
};
// clang-format on

/// How many key codes there are.
constexpr int kKeyCodeCount = int(KeyCode::PadRight) + 1;

/// Key presses as the backend (or a test) reports them, read by components per frame: what
/// happened between two frames becomes that frame's state at its platform-messages step, so
/// every component of the frame sees the same answer. One state per runtime; main thread only.
class KeyInput {
public:
    KeyInput() = delete;

    static void Press(KeyCode key);
    static void Release(KeyCode key);

    /// The key went down / came up since the previous frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The key is held at the start of this frame.
    static bool GetKey(KeyCode key);
    /// Takes this frame's press and release of the key: the screen that acted on them calls
    /// it, so readers later in the frame see neither (the back key closes one thing at a time).
    static void Use(KeyCode key);
};

}  // namespace Engine
