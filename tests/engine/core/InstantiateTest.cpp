/*
 * Checks how Instantiate copies an object tree. Launcher passes its members to a visitor in
 * Fields, and a clone gets those values, with references into the template turned to the matching
 * parts of the clone. The other tests look at the callbacks a clone receives and at templates kept
 * in the asset scene.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "support/CallbackRecorder.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

class Launcher : public Engine::Component {
public:
    float m_speed = 1;
    Ref<GameObject> m_muzzle;           // inside the template: remapped
    Ref<Launcher> m_partner;            // inside the template: remapped
    Ref<GameObject> m_world;            // outside: kept
    std::vector<Ref<GameObject>> m_parts;
    int notAField = 7;

    // Only members handed to the visitor reach a clone. One left out, as notAField is, keeps its
    // default there, so a new member that should be copied has to be listed here.
    template <class V>
    void Fields(V& v) {
        v("m_speed", m_speed);
        v("m_muzzle", m_muzzle);
        v("m_partner", m_partner);
        v("m_world", m_world);
        v("m_parts", m_parts);
    }
};

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, ReferencesInsideTheTemplatePointIntoTheClone) {
    GameObject& world = GameObject::Create("World");
    GameObject& root = GameObject::Create("Line");
    GameObject& muzzle = GameObject::Create("Muzzle");
    muzzle.transform().SetParent(&root.transform());
    muzzle.transform().SetLocalPosition({2, 0, 0});
    GameObject& tail = GameObject::Create("Tail");
    tail.transform().SetParent(&muzzle.transform());
    // Makes the test also cover the active flag and references into an inactive branch.
    tail.SetActive(false);

    auto& launcher = root.AddComponent<Launcher>();
    auto& partner = tail.AddComponent<Launcher>();
    launcher.m_speed = 5;
    launcher.m_muzzle = muzzle;
    launcher.m_partner = partner;
    launcher.m_world = world;
    // Mixes targets inside and outside the template, so each element has to be decided on its own.
    launcher.m_parts = {muzzle, tail, world};
    // Differs from the default 7, so a copied value would show up in the clone.
    launcher.notAField = 99;

    // Given a component, the call clones its whole object with the children and returns the
    // matching component of the clone.
    auto& copy = Engine::Instantiate(launcher, {10, 0, 0}, 90.0f);
    GameObject& clone = copy.gameObject();

    EXPECT_EQ(clone.Name(), "Line(Clone)");
    ASSERT_EQ(clone.transform().ChildCount(), 1u);
    GameObject& cloneMuzzle = clone.transform().Child(0).gameObject();
    GameObject& cloneTail = cloneMuzzle.transform().Child(0).gameObject();
    EXPECT_EQ(cloneMuzzle.Name(), "Muzzle");
    EXPECT_FALSE(cloneTail.ActiveSelf());

    EXPECT_EQ(copy.m_speed, 5);
    EXPECT_EQ(copy.notAField, 7);
    EXPECT_EQ(copy.m_muzzle.Get(), &cloneMuzzle);
    EXPECT_EQ(copy.m_partner.Get(), cloneTail.GetComponent<Launcher>());
    EXPECT_EQ(copy.m_world.Get(), &world);
    EXPECT_EQ(copy.m_parts, (std::vector<Ref<GameObject>>{cloneMuzzle, cloneTail, world}));
    // The template's own references must stay as they were.
    EXPECT_EQ(launcher.m_muzzle.Get(), &muzzle);

    // Placed at the given world position and rotation; children keep their local placement.
    Engine::Vector3 muzzleAt = cloneMuzzle.transform().Position();
    // The muzzle's local (2, 0, 0) turned by 90 degrees is (0, 2, 0); added to the root at (10, 0,
    // 0) it gives (10, 2, 0).
    EXPECT_NEAR(muzzleAt.x, 10, 1e-5);
    EXPECT_NEAR(muzzleAt.y, 2, 1e-5);
}

TEST_F(InstantiateTest, CloneWakesBeforeTheCallReturnsWithItsFieldsSet) {
    GameObject& root = GameObject::Create("T");
    root.AddComponent<CallbackRecorder>(&journal);
    // Drops what the template itself recorded when its component was added.
    journal.clear();
    Engine::Instantiate(root);
    // The clone can write here only if its journal pointer was copied before Awake ran. Start is
    // absent because no frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"T(Clone).Awake", "T(Clone).OnEnable"}));
}

TEST_F(InstantiateTest, TemplateInTheAssetSceneNeverRunsButItsClonesDo) {
    runtime.BuildInto(runtime.AssetScene(), [&](Engine::Scene&) {
        GameObject::Create("Prefab").AddComponent<CallbackRecorder>(&journal);
    });
    GameObject* prefab = nullptr;
    // The runtime's list may hold empty slots, so each is tested before its name is read.
    for (const auto& o : runtime.Objects())
        if (o && o->Name() == "Prefab") prefab = o.get();
    ASSERT_NE(prefab, nullptr);
    Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(prefab->ActiveInHierarchy());

    GameObject& a = Engine::Instantiate(*prefab);
    GameObject& b = Engine::Instantiate(*prefab);
    EXPECT_NE(&a, &b);
    // Clones go to the active scene even though their template lives in the asset scene.
    EXPECT_EQ(&a.scene(), &Engine::SceneManager::ActiveScene());
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Prefab(Clone).Start"), 2);
}

}  // namespace
