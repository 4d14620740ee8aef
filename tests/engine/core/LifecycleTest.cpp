/*
 * Checks the order in which components get their callbacks. The first part is a table: each
 * Scenario builds a small scene of CallbackRecorder objects, runs a number of frames and compares
 * the journal they share with an expected list. The later parts check that an exception in Update
 * is logged without stopping the frame, and that a component type knows whether it overrides the
 * update methods.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "support/CallbackRecorder.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Journal = std::vector<std::string>;

namespace {

struct Scenario {
    const char* name;
    // Builds the situation inside the scene "Scenario" and returns an action to run between
    // frames, if any.
    std::function<void(Journal&)> build;
    int frames;
    // Compared with the whole journal, so the callbacks from loading the scene count too, and an
    // extra entry fails as much as a missing one.
    Journal expected;
};

// Hands back the recorder so that a scenario can attach an onStart or onUpdate hook or reach its
// object.
CallbackRecorder& Recorded(const char* name, Journal& j) {
    return GameObject::Create(name).AddComponent<CallbackRecorder>(&j);
}

std::vector<Scenario> Scenarios() {
    return {
        {"scene objects all wake before any starts; updates in creation order",
         [](Journal& j) {
             Recorded("A", j);
             Recorded("B", j);
         },
         1,
         {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
          "B.Update", "A.LateUpdate", "B.LateUpdate"}},

        {"an object made during an Update wakes at once and starts in the next frame",
         [](Journal& j) {
             Recorded("A", j).onUpdate = [&j](CallbackRecorder& self) {
                 // The recorder writes its entry before it calls the hook, so the journal holds 4
                 // entries in A's first Update and 9 in its second. The limit of 5 therefore makes
                 // C only once.
                 if (self.journal->size() < 5) Recorded("C", j);
             };
         },
         2,
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "C.Awake", "C.OnEnable", "A.LateUpdate",
          "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}},

        {"an object made during a Start starts in the same pass",
         [](Journal& j) {
             // C is added while the Start pass is running, and the pass still reaches it, so C
             // gets its Update in the same frame as A.
             Recorded("A", j).onStart = [&j](CallbackRecorder&) { Recorded("C", j); };
         },
         1,
         {"A.Awake", "A.OnEnable", "A.Start", "C.Awake", "C.OnEnable", "C.Start", "A.Update",
          "C.Update", "A.LateUpdate", "C.LateUpdate"}},

        {"an inactive object gets nothing until activated",
         [](Journal& j) {
             GameObject& o = GameObject::Create("I");
             // Comes before AddComponent, so the recorder is at no time on an active object.
             o.SetActive(false);
             o.AddComponent<CallbackRecorder>(&j);
         },
         2,
         {}},

        {"a disabled component wakes but is neither enabled nor started",
         [](Journal& j) {
             GameObject& o = GameObject::Create("D");
             o.SetActive(false);
             // Disabled while the object is inactive, so activation meets a component that is
             // already off: it gets Awake and nothing more.
             o.AddComponent<CallbackRecorder>(&j).SetEnabled(false);
             o.SetActive(true);
         },
         1,
         {"D.Awake"}},

        {"deactivating a parent disables children first; reactivating enables parents first",
         [](Journal& j) {
             CallbackRecorder& parent = Recorded("P", j);
             Recorded("K", j).transform().SetParent(&parent.transform());
             parent.onUpdate = [](CallbackRecorder& self) {
                 // The journal has 7 entries only at P's first Update: two for each wake-up, two
                 // Starts and P.Update itself. The switch therefore happens once.
                 if (self.journal->size() == 7) {
                     // Both switches happen inside P's Update, so K is active again when its own
                     // turn comes and K.Update still follows. Neither object gets a second Awake
                     // or Start.
                     self.gameObject().SetActive(false);
                     self.gameObject().SetActive(true);
                 }
             };
         },
         1,
         {"P.Awake", "P.OnEnable", "K.Awake", "K.OnEnable", "P.Start", "K.Start", "P.Update",
          "K.OnDisable", "P.OnDisable", "P.OnEnable", "K.OnEnable", "K.Update", "P.LateUpdate",
          "K.LateUpdate"}},

        {"a destroyed object runs out its frame, then disables bottom-up and destroys top-down",
         [](Journal& j) {
             CallbackRecorder& parent = Recorded("P", j);
             Recorded("K", j).transform().SetParent(&parent.transform());
             // The request falls in the first Update, yet K.Update and both LateUpdates still run.
             // The second frame adds nothing, as both objects are gone by then.
             parent.onUpdate = [](CallbackRecorder& self) { Engine::Destroy(self.gameObject()); };
         },
         2,
         {"P.Awake", "P.OnEnable", "K.Awake", "K.OnEnable", "P.Start", "K.Start", "P.Update",
          "K.Update", "P.LateUpdate", "K.LateUpdate", "K.OnDisable", "P.OnDisable", "P.OnDestroy",
          "K.OnDestroy"}},

        {"an object that never was active gets no OnDestroy",
         [](Journal& j) {
             GameObject& o = GameObject::Create("N");
             o.SetActive(false);
             o.AddComponent<CallbackRecorder>(&j);
             // The recorder never woke, and OnDestroy is kept for components that did.
             Engine::Destroy(o);
         },
         1,
         {}},

        {"destroying a component alone leaves its object running",
         [](Journal& j) {
             CallbackRecorder& a = Recorded("A", j);
             // Both recorders sit on one object and so write the same name. The second destroys
             // only itself at the end of frame 1, which leaves a single A.Update and A.LateUpdate
             // in frame 2.
             a.gameObject().AddComponent<CallbackRecorder>(&j).onUpdate =
                 [](CallbackRecorder& self) { Engine::Destroy(self); };
         },
         2,
         {"A.Awake", "A.OnEnable", "A.Awake", "A.OnEnable", "A.Start", "A.Start", "A.Update",
          "A.Update", "A.LateUpdate", "A.LateUpdate", "A.OnDisable", "A.OnDestroy", "A.Update",
          "A.LateUpdate"}},
    };
}

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(LifecycleTest, CallbacksRunInEngineOrder) {
    const Scenario& s = GetParam();
    // Building inside a registered scene makes the objects part of a scene load, so the journal
    // also shows how a load wakes them.
    Engine::SceneManager::RegisterScene("Scenario", [&](Engine::Scene&) { s.build(journal); });
    Engine::SceneManager::LoadScene("Scenario");
    Step(s.frames);
    EXPECT_EQ(journal, s.expected) << s.name;
}

// Tests are named by row index, because the descriptive names hold spaces and punctuation that
// GoogleTest does not allow in a test name. A row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Scenarios, LifecycleTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return "Scenario" + std::to_string(info.index); });


}  // namespace

namespace {

class ThrowingComponent : public Engine::Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often the method was entered.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class CountingComponent : public Engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

using CallbackFailureTest = EngineTest;

TEST_F(CallbackFailureTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    auto& thrower = GameObject::Create("Thrower").AddComponent<ThrowingComponent>();
    auto& counter = GameObject::Create("Counter").AddComponent<CountingComponent>();
    Step(3);
    EXPECT_EQ(thrower.updates, 3);
    EXPECT_EQ(counter.updates, 3);
    // Three entries for three frames: a component that throws is not switched off and gets its
    // Update again in the next frame.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Exception in Update of 'Thrower': boom"), 3);
}

}  // namespace

namespace {

// Overrides Update in its private part, where code outside the class cannot name it; the type's
// flag must be set all the same.
class PrivateUpdater : public Engine::Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

// Overrides neither method, so both of its flags must be false.
class Idle : public Engine::Component {};

using UpdateListTest = EngineTest;

TEST_F(UpdateListTest, OnlyClassesThatOverrideUpdateAreVisitedWhereverTheyDeclareIt) {
    EXPECT_FALSE(Engine::ComponentTypeOf<Idle>().updates);
    EXPECT_FALSE(Engine::ComponentTypeOf<Idle>().lateUpdates);
    EXPECT_TRUE(Engine::ComponentTypeOf<PrivateUpdater>().updates);
    auto& updater = GameObject::Create("U").AddComponent<PrivateUpdater>();
    // The flag alone is not enough: two frames must also bring two calls to the private override.
    Step(2);
    EXPECT_EQ(updater.updates, 2);
}

}  // namespace
