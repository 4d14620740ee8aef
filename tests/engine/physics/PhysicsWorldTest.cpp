/*
 * Builds small scenes of overlapping triggers, runs whole frames over them and checks which
 * begin-of-contact reports the physics world gives, to whom and in what order. The ContactRecorder
 * components write to one shared journal, so the order of its lines is the order of the reports.
 * Handlers hung on a recorder destroy, move, deactivate, throw or step again in the middle of the
 * reports. Clearing the journal between steps leaves just what later frames add. The last test
 * builds its own runtime, so that the world can come later and go earlier than the objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "ContactRecorder.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/EngineTest.h"

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::Collider2D;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PhysicsWorldTest : public EngineTest {
protected:
    /// An object with a circle trigger and a recorder.
    GameObject& Ball(const char* name, Vector2 at, float radius = 0.5f) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(Vector3(at, 0));
        // With the default radius of 0.5, two balls touch when their centres are less than 1
        // apart; the distances in the tests are picked around that.
        o.AddComponent<CircleCollider2D>().m_radius = radius;
        o.AddComponent<ContactRecorder>(&journal);
        return o;
    }
    static void MoveTo(GameObject& o, Vector2 at) { o.transform().SetPosition(Vector3(at, 0)); }
    static ContactRecorder& RecorderOf(GameObject& o) { return *o.GetComponent<ContactRecorder>(); }
};

TEST_F(PhysicsWorldTest, BeginIsToldToBothSidesOnceWhileTheyStayInTouch) {
    GameObject& a = Ball("A", {0, 0});
    GameObject& b = GameObject::Create("B");
    b.AddComponent<BoxCollider2D>();
    b.AddComponent<ContactRecorder>(&journal);
    // A reaches to x = 0.5, so the two touch as long as the box reaches at least 0.4 to its left.
    MoveTo(b, {0.9f, 0});

    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
    Step(5);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(physics.ContactCount(), 1u);

    journal.clear();
    // At 3 units the pair parts. That is not reported, but the contact is forgotten, so the touch
    // from above further down counts as a new begin.
    MoveTo(b, {3, 0});
    Step(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(physics.ContactCount(), 0u);
    MoveTo(b, {0, 0.9f});
    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
    (void)a;
}

TEST_F(PhysicsWorldTest, ReportsComeAfterUpdateAndBeforeDelayedCallsAndLateUpdate) {
    struct Timeline : Engine::Component {
        std::vector<std::string>* journal = nullptr;
        void Update() override {
            journal->push_back("Update");
            // A delay of 0 falls due in this same frame, yet the call waits until the contact
            // reports are out.
            Invoke(this, &Timeline::Due, 0, "Due");
        }
        void Due() { journal->push_back("Delayed"); }
        void LateUpdate() override { journal->push_back("LateUpdate"); }
    };
    Ball("A", {0, 0});
    Ball("B", {0.5f, 0}).AddComponent<Timeline>().journal = &journal;

    Step();
    EXPECT_THAT(journal,
                ElementsAre("Update", "A.Enter(B)", "B.Enter(A)", "Delayed", "LateUpdate"));
}

TEST_F(PhysicsWorldTest, EveryComponentOfTheObjectIsToldEvenADisabledOne) {
    GameObject& a = Ball("A", {0, 0});
    // Both recorders on A write the same line, so a doubled A.Enter(B) means that both were told.
    // It also shows that all of A's components are served before B is.
    ContactRecorder& second = a.AddComponent<ContactRecorder>(&journal);
    second.SetEnabled(false);
    Ball("B", {0.5f, 0});

    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "A.Enter(B)", "B.Enter(A)"));
}

TEST_F(PhysicsWorldTest, HandlerThatDestroysTheOtherSideStillLetsItBeTold) {
    GameObject& a = Ball("A", {0, 0});
    GameObject& b = Ball("B", {0.5f, 0});
    // B and C are 1.1 apart, more than their radii add up to, so both touch A but not each other.
    Ball("C", {-0.6f, 0});
    // A Ref turns false once its object is gone, which a plain reference could not show.
    Ref<GameObject> bRef(b);
    RecorderOf(a).onEnter = [](ContactRecorder&, Collider2D& other) {
        if (other.Name() == "B") Engine::Destroy(other.gameObject());
    };

    Step();
    // Marked for destruction, B takes part until the end of the frame.
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)", "A.Enter(C)", "C.Enter(A)"));
    EXPECT_FALSE(bRef);
    journal.clear();
    Step(2);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(physics.ColliderCount(), 2u);
}

TEST_F(PhysicsWorldTest, HandlerThatMovesOrCreatesCollidersChangesOnlyLaterPasses) {
    GameObject& a = Ball("A", {0, 0});
    GameObject& b = Ball("B", {0.5f, 0});
    bool done = false;
    RecorderOf(a).onEnter = [&](ContactRecorder&, Collider2D& other) {
        if (done || other.Name() != "B") return;
        done = true;
        // Both changes would alter the contacts if the pass were still looking: B leaves A's
        // reach, and Late lands 0.5 from A.
        MoveTo(other.gameObject(), {5, 0});
        Ball("Late", {0, 0.5f});
    };

    Step();
    // B was in touch when the pass ran, so it hears of it; Late appeared after the pass.
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(Late)", "Late.Enter(A)"));
    EXPECT_EQ(b.transform().Position().x, 5);
}

TEST_F(PhysicsWorldTest, SideDeactivatedByAnEarlierHandlerIsNoLongerTold) {
    GameObject& a = Ball("A", {0, 0});
    Ball("B", {0.5f, 0});
    GameObject& c = Ball("C", {-0.5f, 0});
    RecorderOf(a).onEnter = [&](ContactRecorder&, Collider2D& other) {
        // The pair of A and C was already found when C goes inactive here. It is then dropped for
        // both sides: A.Enter(C) is missing from the journal as well as C.Enter(A).
        if (other.Name() == "B") c.SetActive(false);
    };

    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
}

TEST_F(PhysicsWorldTest, HandlerThatThrowsIsLoggedAndTheOtherSideIsStillTold) {
    GameObject& a = Ball("A", {0, 0});
    Ball("B", {0.5f, 0});
    RecorderOf(a).onEnter = [](ContactRecorder&, Collider2D&) { throw std::runtime_error("boom"); };

    Step();
    // The recorder writes its line before it calls the handler, so A.Enter(B) is there despite the
    // throw.
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "OnTriggerEnter2D of 'A': boom"), 1);
}

// A step run from inside a report tells its own begins at once; the reports under way go on.
TEST_F(PhysicsWorldTest, HandlerThatRunsAStepOfItsOwnLeavesTheReportsUnderWay) {
    GameObject& a = Ball("A", {0, 0});
    Ball("B", {0.5f, 0});
    Ball("C", {-0.6f, 0});
    bool stepped = false;
    RecorderOf(a).onEnter = [&](ContactRecorder&, Collider2D&) {
        // The nested step tells A about D through this same handler; without the flag that call
        // would create another D and step again.
        if (stepped) return;
        stepped = true;
        // D is 0.6 from A, within 0.5 + 0.2, but about 0.78 from B and 0.85 from C, so it touches
        // A alone.
        Ball("D", {0, 0.6f}, 0.2f);
        physics.Step();
    };

    Step();
    // The nested reports fall between the two sides of A and B. The nested pass says nothing of A
    // and C, whose report is still waiting, because the outer pass had already counted that pair
    // as in touch.
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "A.Enter(D)", "D.Enter(A)", "B.Enter(A)",
                                     "A.Enter(C)", "C.Enter(A)"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PhysicsWorldTest, ObjectMarkedForDestructionBeforeThePassStillMakesContact) {
    struct DestroyInUpdate : Engine::Component {
        // Destroy only marks the object. It goes at the end of the frame, after the pass, which is
        // why one collider is left by then.
        void Update() override { Engine::Destroy(gameObject()); }
    };
    Ball("A", {0, 0});
    Ball("Doomed", {0.5f, 0}).AddComponent<DestroyInUpdate>();

    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(Doomed)", "Doomed.Enter(A)"));
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

// Each way of leaving the world while in touch, and the way back; coming back begins anew.
struct LeaveAndReturn {
    // Becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(GameObject& b)> leave;
    std::function<void(GameObject& b)> comeBack;
};

class LeavingTest : public PhysicsWorldTest,
                    public ::testing::WithParamInterface<LeaveAndReturn> {};

TEST_P(LeavingTest, ColliderThatLeavesTakesNoPartAndBeginsAgainWhenBack) {
    Ball("A", {0, 0});
    GameObject& parent = GameObject::Create("Parent");
    GameObject& b = Ball("B", {0.5f, 0});
    b.transform().SetParent(&parent.transform());
    Step();
    ASSERT_EQ(journal.size(), 2u);

    journal.clear();
    GetParam().leave(b);
    // A collider given to Destroy still takes part in the first of these frames. The pair was in
    // touch already, so that adds no line.
    Step(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.ContactCount(), 0u);

    GetParam().comeBack(b);
    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(
        LeaveAndReturn{"DisabledCollider",
                       [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
                       [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(true); }},
        LeaveAndReturn{"InactiveObject", [](GameObject& b) { b.SetActive(false); },
                       [](GameObject& b) { b.SetActive(true); }},
        LeaveAndReturn{"InactiveParent",
                       [](GameObject& b) { b.transform().Parent()->gameObject().SetActive(false); },
                       [](GameObject& b) { b.transform().Parent()->gameObject().SetActive(true); }},
        LeaveAndReturn{"DestroyedCollider",
                       [](GameObject& b) { Engine::Destroy(b.GetComponent<Collider2D>()); },
                       [](GameObject& b) { b.AddComponent<CircleCollider2D>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ColliderThatStartsInactiveOrDisabledNeverMakesContact) {
    Ball("A", {0, 0});
    GameObject& sleeping = GameObject::Create("Sleeping");
    // Switched off before the collider is added, whereas the next object is active and has its
    // collider disabled afterwards, but before the first pass.
    sleeping.SetActive(false);
    sleeping.AddComponent<CircleCollider2D>();
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<CircleCollider2D>().SetEnabled(false);
    off.AddComponent<ContactRecorder>(&journal);

    Step(2);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PhysicsWorldTest, TemplateInTheAssetSceneTakesNoPartButItsCloneDoes) {
    Ball("A", {0, 0});
    GameObject* prefab = nullptr;
    // What the callback creates belongs to the asset scene, which is what keeps the prefab out of
    // play.
    runtime.BuildInto(runtime.AssetScene(), [&](Engine::Scene&) {
        prefab = &GameObject::Create("Line");
        prefab->AddComponent<CircleCollider2D>().m_radius = 0.25f;
        prefab->AddComponent<ContactRecorder>(&journal);
    });
    Step();
    EXPECT_THAT(journal, IsEmpty());

    // 0.7 from A is within 0.5 + 0.25, so the clone touches. Its recorder writes to the same
    // journal because the pointer was copied along.
    GameObject& clone = Engine::Instantiate(*prefab, Vector3(0.7f, 0, 0), 0);
    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(Line(Clone))", "Line(Clone).Enter(A)"));
    EXPECT_FLOAT_EQ(clone.GetComponent<CircleCollider2D>()->m_radius, 0.25f);
}

TEST_F(PhysicsWorldTest, LayersThatDoNotMeetMakeNoContact) {
    physics.SetLayerCollision(3, 3, false);
    Ball("A", {0, 0}).SetLayer(3);
    Ball("B", {0.5f, 0}).SetLayer(3);
    Step();
    EXPECT_THAT(journal, IsEmpty());

    // C is 0.4 from A and 0.9 from B, so it touches both, while A and B still ignore each other.
    Ball("C", {-0.4f, 0});  // layer 0 meets layer 3
    Step();
    EXPECT_THAT(journal, ElementsAre("A.Enter(C)", "C.Enter(A)", "B.Enter(C)", "C.Enter(B)"));
    EXPECT_FALSE(physics.LayersCollide(3, 3));
    EXPECT_TRUE(physics.LayersCollide(0, 3));

    physics.SetLayerCollision(3, 40, false);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "Collision layers are 0 to 31"), 1);
}

// A world made after the objects, and one that goes before them.
TEST(PhysicsWorldLifetimeTest, WorldTakesInEnabledCollidersAndMayGoFirst) {
    Engine::ScopedLogCapture log;
    std::vector<std::string> journal;
    // Declared after the journal and so destroyed before it, because the recorders in the runtime
    // hold a pointer to the journal.
    Engine::Runtime runtime;
    Engine::HeadlessBackend backend(runtime);
    Engine::SceneManager::RegisterScene("Test", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Test");

    auto ball = [&](const char* name, float x) -> GameObject& {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition({x, 0, 0});
        o.AddComponent<CircleCollider2D>();
        o.AddComponent<ContactRecorder>(&journal);
        return o;
    };
    ball("A", 0);
    GameObject& b = ball("B", 0.5f);
    // Overlaps both other balls, but being disabled it is not counted: the world finds two
    // colliders, not three.
    ball("Off", 0.2f).GetComponent<Collider2D>()->SetEnabled(false);
    backend.RunFrames(1);
    EXPECT_THAT(journal, IsEmpty());

    // The optional lets the world begin and end in mid-test. It takes in colliders that were
    // enabled before it existed, hence a count of 2 before it has seen a frame.
    std::optional<Engine::PhysicsWorld> world(std::in_place, runtime);
    EXPECT_EQ(Engine::PhysicsWorld::Of(runtime), &*world);
    EXPECT_EQ(world->ColliderCount(), 2u);
    backend.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("A.Enter(B)", "B.Enter(A)"));

    world.reset();
    EXPECT_EQ(Engine::PhysicsWorld::Of(runtime), nullptr);
    // B's collider has outlived the world, so its removal must work with no world left to leave.
    Engine::DestroyImmediate(b);
    backend.RunFrames(1);
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
