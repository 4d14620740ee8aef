#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

/// A fresh engine on the headless backend, with trigger contacts (`physics`), an empty scene
/// "Test" loaded, the generator seeded with 1 and every log line captured (`log->Count(...)`).
class EngineTest : public ::testing::Test {
protected:
    EngineTest();

    /// Runs frames of the fixed step (1/60 s unless changed with `backend.SetStep`).
    void Step(int frames = 1) { backend.RunFrames(frames); }
    void RunFor(double seconds) { backend.RunFor(seconds); }

    Engine::ScopedLogCapture log;
    /// For recorders' callback lines; declared before the runtime so it outlives the teardown.
    std::vector<std::string> journal;
    Engine::Runtime runtime;
    Engine::HeadlessBackend backend{runtime};
    /// Goes before the runtime, as the world must.
    Engine::PhysicsWorld physics{runtime};
};
