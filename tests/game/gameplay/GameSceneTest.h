#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

/// An engine with the game's root component awake on a temporary data folder, a GameData
/// made in code (three palettes, line templates with one breakable segment each) and helpers
/// to build a game scene around a `GameController`.
class GameSceneTest : public EngineTest {
protected:
    GameSceneTest();
    ~GameSceneTest() override;

    Tarvo::UserData& User() { return *Tarvo::Game::User(); }
    /// Patterns of one element each, all of that shape and type.
    static Tarvo::Pattern Wave(std::vector<Tarvo::PatternElement> elements);
    static Tarvo::PatternElement Line(Tarvo::LaserShape shape = Tarvo::LaserShape::Normal,
                                      int type = 0);

    /// Builds the game scene: a controller whose level objective curve is `objective` (a
    /// constant when it has one key), wired to a HUD, a ring with two balls and a burst
    /// effect. `wire` may change fields before the scene wakes.
    Tarvo::GameController& StartScene(Engine::Curve objective,
                                      const std::function<void(Tarvo::GameController&)>& wire = {});
    /// The target that gives exactly `patterns` draws of a 14-long wave at the base speed.
    float TargetForPatterns(int patterns) const;

    /// Lines in flight (objects carrying a `Move`).
    int LinesInFlight() const;

    TemporaryFolder dataDir{"tarvo-gameplay"};
    std::shared_ptr<Tarvo::GameData> data = std::make_shared<Tarvo::GameData>();
    Tarvo::GameController* controller = nullptr;
    Engine::GameObject* ring = nullptr;
    Engine::GameObject* burst = nullptr;
};
