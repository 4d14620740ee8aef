#pragma once

#include <functional>

#include "GameSessionTest.h"
#include "game/gameplay/GameController.h"

/// The game as it starts, from the asset folder: the start scene that the designer data names,
/// run until it has led on to the game scene; on a temporary data folder, with the screen of a
/// 1080 x 2340 phone: taller than the canvas's reference, so its width and height scales differ.
class GameScene : public GameSessionTest {
protected:
    GameScene();
    /// Everything but the start, for fixtures that put something under the game first (a
    /// simulated phone); they call `StartGame`.
    struct DeferStart {};
    explicit GameScene(DeferStart);

    /// Loads the game scene again, directly; it is built at the end of the next frame.
    void Load();
    /// Runs frames until the level's profile update ran or `seconds` of game time passed;
    /// `beforeFrame` runs before each frame. True when the level ended.
    bool PlayUntilEnd(double seconds, const std::function<void()>& beforeFrame = {});
};
