/*
 * Checks how a singleton component finds, adopts or creates its one instance. The tests place
 * Keepers in a scene, read Keeper::Instance() and compare its address, object name, kind of scene
 * and the error log with what the placement calls for. The first read decides the instance and
 * later reads return it until its object is gone, so what is placed before that read matters.
 * Objects destroyed one by one live until the frame ends, hence the Step() before a reference is
 * expected to be empty.
 */
#include "game/data/Singleton.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

class Keeper : public Tarvo::Singleton<Keeper> {};

// The counts below match on this text, class name included, so new wording in the singleton has to
// be repeated here.
constexpr const char* kDuplicateError =
    "Class Keeper exists multiple times in violation of singleton pattern. Destroying all copies";

class SingletonTest : public EngineTest {
protected:
    // The active state is set before the component is added, so an "off" Keeper is never on an
    // active object, not even briefly.
    static Keeper& Place(const std::string& name, bool active = true) {
        GameObject& object = GameObject::Create(name);
        object.SetActive(active);
        return object.AddComponent<Keeper>();
    }
    // Counts what the search finds: Keepers on inactive objects are left out, while those waiting
    // to be destroyed are still included until the frame ends.
    static size_t LiveKeepers() { return Keepers().size(); }
    static std::vector<Keeper*> Keepers() {
        return Engine::Runtime::Current().FindObjectsOfType<Keeper>();
    }
};

// ---- the first read, by what the scene holds ----

struct LookupCase {
    const char* name;
    int active;    // placed Keepers on active objects
    int inactive;  // placed Keepers on inactive objects (never found)
    // True only where exactly one active Keeper is placed; in the other rows a new one is created.
    bool adoptsPlaced;
    // One line per repair, not per copy: three placed Keepers still give a single error.
    int errors;
};

class SingletonLookupTest : public SingletonTest,
                            public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SingletonLookupTest, FirstReadAdoptsTheOnlyPlacedOneOrCreatesOne) {
    const LookupCase& c = GetParam();
    std::vector<Ref<Keeper>> active, inactive;
    for (int i = 0; i < c.active; ++i) active.emplace_back(&Place("Placed" + std::to_string(i)));
    for (int i = 0; i < c.inactive; ++i)
        inactive.emplace_back(&Place("Off" + std::to_string(i), false));

    Keeper& first = Keeper::Instance();
    // Holds in both branches, because adoption renames the object: the one placed as "Placed0" is
    // called "Keeper" after the first read.
    EXPECT_EQ(first.gameObject().Name(), "Keeper");
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, kDuplicateError), c.errors);
    if (c.adoptsPlaced) {
        EXPECT_EQ(&first, active[0].Get());
        EXPECT_EQ(first.gameObject().scene().GetKind(), Engine::Scene::Kind::Regular);
    } else {
        // With two or three candidates none of them is chosen; the instance is a fresh one.
        for (const Ref<Keeper>& placed : active) EXPECT_NE(&first, placed.Get());
        EXPECT_EQ(first.gameObject().scene().GetKind(), Engine::Scene::Kind::Persistent);
    }

    Step();
    EXPECT_EQ(&Keeper::Instance(), &first);  // no second search: no new object, no new error
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, kDuplicateError), c.errors);
    // Placed Keepers survive exactly in the rows without an error. In "TwoPlaced" both references
    // are empty after the step above.
    for (const Ref<Keeper>& placed : active) EXPECT_EQ(static_cast<bool>(placed), c.errors == 0);
    for (const Ref<Keeper>& off : inactive) EXPECT_TRUE(off);  // not part of the repair
    EXPECT_EQ(LiveKeepers(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Singleton, SingletonLookupTest,
                         ::testing::Values(LookupCase{"NonePlaced", 0, 0, false, 0},
                                           LookupCase{"OnePlaced", 1, 0, true, 0},
                                           LookupCase{"TwoPlaced", 2, 0, false, 1},
                                           LookupCase{"ThreePlaced", 3, 0, false, 1},
                                           LookupCase{"OnlyAnInactiveOne", 0, 1, false, 0},
                                           LookupCase{"OneActiveOneInactive", 1, 1, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- across scene changes ----

TEST_F(SingletonTest, AdoptedComponentLivesWithItsSceneAndIsLookedUpAgainAfterIt) {
    Engine::SceneManager::RegisterScene("WithKeeper", [](Engine::Scene&) { Place("Placed"); });
    Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});

    Ref<Keeper> first(&Place("Placed"));
    EXPECT_EQ(&Keeper::Instance(), first.Get());

    Engine::SceneManager::LoadScene("WithKeeper");
    // No Step() is needed here: the old scene's objects are gone as soon as the load returns.
    EXPECT_FALSE(first);
    Ref<Keeper> second(&Keeper::Instance());
    EXPECT_EQ(second->gameObject().scene().Name(), "WithKeeper");

    Engine::SceneManager::LoadScene("Empty");
    EXPECT_FALSE(second);
    Ref<Keeper> created(&Keeper::Instance());
    EXPECT_EQ(created->gameObject().scene().GetKind(), Engine::Scene::Kind::Persistent);

    // A created one survives loads and stays the instance, even beside a newly placed one.
    Engine::SceneManager::LoadScene("WithKeeper");
    ASSERT_TRUE(created);
    EXPECT_EQ(&Keeper::Instance(), created.Get());
    // Two Keepers exist by now, but the living instance was returned without a search, so no
    // duplicate was reported.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(SingletonTest, DestroyedInstanceIsNeverReturnedOnceRemoved) {
    Ref<Keeper> placed(&Place("Placed"));
    ASSERT_EQ(&Keeper::Instance(), placed.Get());

    Engine::Destroy(placed->gameObject());
    EXPECT_EQ(&Keeper::Instance(), placed.Get());  // alive, like any object, until the frame ends
    Step();

    ASSERT_FALSE(placed);
    Keeper& next = Keeper::Instance();
    EXPECT_EQ(next.gameObject().Name(), "Keeper");
    EXPECT_EQ(LiveKeepers(), 1u);
}

TEST_F(SingletonTest, DuplicatesDestroyedInTheRepairAreNoLongerAdoptedThatFrame) {
    Ref<Keeper> a(&Place("A")), b(&Place("B"));
    Keeper& fresh = Keeper::Instance();
    // Until the frame ends the copies are still found, but the fresh one is the instance.
    EXPECT_EQ(LiveKeepers(), 3u);
    EXPECT_EQ(&Keeper::Instance(), &fresh);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, kDuplicateError), 1);
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(&Keeper::Instance(), &fresh);
}

TEST_F(SingletonTest, WritingTheInstanceAdoptsWithoutChecks) {
    Place("A");
    Keeper& chosen = Place("B");
    // Set before any read: with two active Keepers a first read would have searched, logged the
    // error and destroyed both.
    Keeper::SetInstance(&chosen);
    EXPECT_EQ(&Keeper::Instance(), &chosen);
    EXPECT_EQ(chosen.gameObject().Name(), "B");  // adopted as it is, not renamed
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

}  // namespace
