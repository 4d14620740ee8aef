#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/session/GameSession.h"
#include "support/TemporaryFolder.h"

/// The real game on the headless backend, put together by its session as `tarvo` does: the
/// source tree's designer data, a temporary data folder, the generator seeded with 1 and every
/// log line captured (`log->Count(...)`). `StartGame` loads it; fixtures that put something
/// under the game first (a simulated phone) do that before.
class GameSessionTest : public ::testing::Test {
protected:
    /// `screen`: the headless screen in pixels; none keeps the engine's default.
    explicit GameSessionTest(std::optional<std::pair<int, int>> screen = std::nullopt);
    ~GameSessionTest() override;

    /// Loads the start scene and runs it until it has led on to the game scene.
    void StartGame();

    /// Runs frames of the fixed step (1/60 s unless changed with `backend.SetStep`).
    void Step(int frames = 1) { backend.RunFrames(frames); }
    void RunFor(double seconds) { backend.RunFor(seconds); }

    Engine::ScopedLogCapture log;
    /// For recorders' callback lines; declared before the session so it outlives the teardown.
    std::vector<std::string> journal;
    TemporaryFolder dataDir{"tarvo-game"};
    Tarvo::GameSession session;
    Engine::Runtime& runtime;
    Engine::PhysicsWorld& physics;
    Engine::HeadlessBackend backend;
};
