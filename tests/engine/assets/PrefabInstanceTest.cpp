/*
 * Checks entries in scene and prefab files that place a copy of another prefab by its path. The
 * fixture writes the Ball prefab, and LoadScene takes a scene text through the steps of writing,
 * loading, registering and building. The tests then follow references by id: those inside a copy
 * must stay inside it, and those in the placing file can reach the copy's root. They also cover
 * prefabs nested in prefabs, and check that a bad entry names its place and leaves no objects
 * behind.
 */
#include "AssetFilesTest.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

using AssetTests::Marker;
using AssetTests::Spinner;
using Engine::AssetError;
using Engine::GameObject;
using Engine::Prefab;
using Engine::Resources;
using Engine::Scene;

// A ball whose root spinner points at its own glow child; the glow has id 2 inside the prefab.
constexpr const char* kBall = R"({
  "name": "Ball", "transform": {"position": [1, 2, 0], "scale": [2, 2, 1]},
  "components": [{"type": "Spinner", "fields": {"m_speed": 4, "m_target": 2}}],
  "children": [{"id": 2, "name": "Glow", "components": [{"type": "Marker"}]}]
})";

class PrefabInstanceTest : public AssetFilesTest {
protected:
    // The Ball file has to exist before a scene or prefab that names it is loaded, so it is
    // written ahead of each test body.
    PrefabInstanceTest() { Write("Prefabs/Ball.prefab", kBall); }

    /// Loads a new scene file "Scenes/Level<n>" of that text; rethrows what the load throws.
    void LoadScene(const std::string& json) {
        // The counter rises first, so the names run Level1, Level2 and so on. No path or scene
        // name is used twice within a test, even when an earlier load failed.
        const std::string name = "Level" + std::to_string(++m_scenes);
        Write("Scenes/" + name + ".scene", json);
        auto file = Resources::Load<Engine::SceneFile>("Scenes/" + name);
        // The lambda holds its own shared_ptr, so the scene file lives as long as the registered
        // function does and can be built after this method returns.
        Engine::SceneManager::RegisterScene(name, [file](Scene& scene) { file->Build(scene); });
        Engine::SceneManager::LoadScene(name);
    }

private:
    int m_scenes = 0;
};

TEST_F(PrefabInstanceTest, ASceneEntryPlacesACopyOfThePrefabThatOtherObjectsCanReference) {
    // Ids 10 and 11 belong to the entries in this scene file and name the roots of the two copies.
    // The ring can refer to 11 although that copy is its own child and appears later in the text.
    LoadScene(R"({"objects": [
      {"prefab": "Prefabs/Ball", "id": 10, "name": "Left",
       "transform": {"position": [-3, 0, 0], "rotation": 90}},
      {"name": "Ring", "components": [{"type": "Spinner", "fields": {
         "m_target": 10, "m_partner": 11, "m_targets": [10, 11]}}],
       "children": [{"prefab": "Prefabs/Ball", "id": 11, "active": false}]}
    ]})");
    GameObject& left = *GameObject::Find("Left");
    GameObject& ring = *GameObject::Find("Ring");
    ASSERT_EQ(ring.transform().ChildCount(), 1u);
    GameObject& right = ring.transform().Child(0).gameObject();
    // Loading the prefab by its path gives the template itself, which is needed below to show that
    // it stayed inactive in the sense of never waking.
    const GameObject& templ = Resources::Load<Prefab>("Prefabs/Ball")->Root();

    // What the entry gives replaces the prefab's; what it leaves out stays the prefab's.
    EXPECT_EQ(left.transform().LocalPosition(), Engine::Vector3(-3, 0, 0));
    EXPECT_EQ(left.transform().LocalRotation(), 90);
    // The entry gives a transform without a scale, so the prefab's scale stays. Replacement works
    // on each part of the transform, not on the whole.
    EXPECT_EQ(left.transform().LocalScale(), Engine::Vector3(2, 2, 1));
    EXPECT_TRUE(left.ActiveInHierarchy());
    EXPECT_EQ(right.Name(), "Ball");
    EXPECT_EQ(right.transform().LocalPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_FALSE(right.ActiveSelf());
    EXPECT_EQ(&right.scene(), &left.scene());
    EXPECT_EQ(left.scene().GetKind(), Scene::Kind::Regular);

    // Each copy's inner reference points into that copy; the template never ran.
    for (GameObject* copy : {&left, &right}) {
        Spinner& spinner = *copy->GetComponent<Spinner>();
        EXPECT_EQ(spinner.m_speed, 4);
        // Both copies come from the same "m_target": 2, yet each must reach its own Glow and not
        // the template's or the other copy's.
        EXPECT_EQ(spinner.m_target.Get(), &copy->transform().Find("Glow")->gameObject());
    }
    EXPECT_EQ(left.GetComponent<Spinner>()->awakeCount, 1);
    // Awake already saw the speed of 4, so fields are filled in before it runs.
    EXPECT_EQ(left.GetComponent<Spinner>()->speedAtAwake, 4);
    EXPECT_EQ(right.GetComponent<Spinner>()->awakeCount, 0);  // placed inactive
    EXPECT_EQ(templ.GetComponent<Spinner>()->awakeCount, 0);

    Spinner& ringSpinner = *ring.GetComponent<Spinner>();
    EXPECT_EQ(ringSpinner.m_target.Get(), &left);
    // m_partner refers to a component but was given the object id 11, and it resolves to the
    // Spinner on that object.
    EXPECT_EQ(ringSpinner.m_partner.Get(), right.GetComponent<Spinner>());
    ASSERT_EQ(ringSpinner.m_targets.size(), 2u);
    EXPECT_EQ(ringSpinner.m_targets[1].Get(), &right);
    EXPECT_EQ(CountObjects(Scene::Kind::Regular), 5u);  // two balls with glows, the ring
}

TEST_F(PrefabInstanceTest, PrefabsPlaceOtherPrefabsAndCanBeACopyOfOneThemselves) {
    // The root's target 7 is the id that this file gives to the first ball. The second ball has no
    // id, and its position replaces the prefab's (1, 2, 0).
    Write("Prefabs/Pair.prefab", R"({"components": [{"type": "Spinner", "fields": {
        "m_target": 7}}], "children": [
        {"prefab": "Prefabs/Ball", "id": 7, "name": "First"},
        {"prefab": "Prefabs/Ball", "name": "Second", "transform": {"position": [0, 0, 0]}}]})");
    // Here the root of the file is itself an instance: it takes over Ball's components and
    // children and changes just the scale.
    Write("Prefabs/BigBall.prefab",
          R"({"prefab": "Prefabs/Ball", "transform": {"scale": [5, 5, 1]}})");

    std::shared_ptr<Prefab> pair = Resources::Load<Prefab>("Prefabs/Pair");
    ASSERT_TRUE(pair);
    const GameObject& templ = pair->Root();
    EXPECT_EQ(templ.scene().GetKind(), Scene::Kind::Assets);
    ASSERT_EQ(templ.transform().ChildCount(), 2u);
    EXPECT_EQ(templ.GetComponent<Spinner>()->m_target.Get(),
              &templ.transform().Child(0).gameObject());
    // Copies placed inside a template belong to the Assets scene as well, which keeps them out of
    // the running game.
    EXPECT_EQ(templ.transform().Child(1).gameObject().scene().GetKind(), Scene::Kind::Assets);

    std::shared_ptr<Prefab> big = Resources::Load<Prefab>("Prefabs/BigBall");
    ASSERT_TRUE(big);
    // The name "Ball" from the copied prefab does not carry over when the entry gives no name.
    EXPECT_EQ(big->Root().Name(), "BigBall");  // a prefab's root is named after its file
    EXPECT_EQ(big->Root().scene().GetKind(), Scene::Kind::Assets);
    EXPECT_EQ(big->Root().transform().LocalScale(), Engine::Vector3(5, 5, 1));
    EXPECT_EQ(big->Root().transform().LocalPosition(), Engine::Vector3(1, 2, 0));
    EXPECT_EQ(big->Root().GetComponent<Spinner>()->awakeCount, 0);

    // Placing the outer prefab copies the inner copies with it.
    LoadScene(R"({"objects": [{"prefab": "Prefabs/Pair", "name": "Pair"}]})");
    GameObject& placed = *GameObject::Find("Pair");
    GameObject& first = placed.transform().Child(0).gameObject();
    EXPECT_EQ(first.Name(), "First");
    // This reference crosses from the outer prefab into a nested copy. It must lead to the newly
    // placed First, not to the one inside the Pair template.
    EXPECT_EQ(placed.GetComponent<Spinner>()->m_target.Get(), &first);
    EXPECT_EQ(first.GetComponent<Spinner>()->m_target.Get(),
              &first.transform().Find("Glow")->gameObject());
    EXPECT_EQ(first.GetComponent<Spinner>()->awakeCount, 1);
}

TEST_F(PrefabInstanceTest, ABadInstanceNamesTheFileObjectAndFieldAndLeavesNothing) {
    // This prefab contains itself, so loading it has to end in an error instead of recursing
    // without end.
    Write("Prefabs/Self.prefab", R"({"children": [{"prefab": "Prefabs/Self"}]})");
    struct Case {
        const char* entry;
        const char* objectPath;
        const char* field;
    };
    // An entry without a name appears in the path by its index, as children[0]. The last case
    // reports Holder/Ball instead, with the name that came from the prefab. The faults range from
    // a missing or unusable path to members that an instance may not have, a malformed position
    // and an id already in use.
    const Case cases[] = {
        {R"({"prefab": "Prefabs/None", "name": "Lost"})", "Holder/Lost", "prefab"},
        {R"({"prefab": 3})", "Holder/children[0]", "prefab"},
        {R"({"prefab": "../Ball"})", "Holder/children[0]", "prefab"},
        {R"({"prefab": "Prefabs/Self"})", "Holder/children[0]", "prefab"},
        {R"({"prefab": "Prefabs/Ball", "components": []})", "Holder/children[0]", "components"},
        {R"({"prefab": "Prefabs/Ball", "children": []})", "Holder/children[0]", "children"},
        {R"({"prefab": "Prefabs/Ball", "colour": 1})", "Holder/children[0]", "colour"},
        {R"({"prefab": "Prefabs/Ball", "transform": {"position": [1]}})", "Holder/children[0]",
         "transform.position"},
        {R"({"prefab": "Prefabs/Ball", "id": 1})", "Holder/Ball", "id"},  // the holder's id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        try {
            // The entry is put inside a Holder with id 1, so each error path has a parent in it
            // and the last case has an id to collide with.
            LoadScene(std::string(R"({"objects": [{"id": 1, "name": "Holder", "children": [)") +
                      c.entry + "]}]}");
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& error) {
            // "Scenes/Level" has 12 characters. The number after it changes with each load and is
            // left out of the comparison.
            EXPECT_EQ(error.File().substr(0, 12), "Scenes/Level");
            EXPECT_EQ(error.ObjectPath(), c.objectPath) << error.what();
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
        // Holder is valid in itself, but it must go too: a failed load leaves no part of the
        // scene.
        EXPECT_EQ(CountObjects(Scene::Kind::Regular), 0u);
    }
    // The objects inside a copy have no ids in the file that places it.
    try {
        // Id 2 is the Glow inside Ball.prefab. In this file the number is unknown, so Aim's
        // reference fails.
        LoadScene(R"({"objects": [{"prefab": "Prefabs/Ball"},
            {"name": "Aim", "components": [{"type": "Spinner", "fields": {"m_target": 2}}]}]})");
        ADD_FAILURE() << "an id inside a copy was found";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.ObjectPath(), "Aim");
        EXPECT_EQ(error.Field(), "Spinner.m_target");
    }
    EXPECT_EQ(CountObjects(Scene::Kind::Regular), 0u);
    // A prefab whose copy fails leaves no template and no stand-in behind.
    const size_t templates = CountObjects(Scene::Kind::Assets);
    Write("Prefabs/Broken.prefab", R"({"prefab": "Prefabs/Ball", "layer": 3})");
    EXPECT_THROW(Resources::Load<Prefab>("Prefabs/Broken"), AssetError);
    // The first child is a valid copy and the second names no existing prefab, so whatever was
    // already placed has to be removed with the template.
    Write("Prefabs/Broken2.prefab",
          R"({"children": [{"prefab": "Prefabs/Ball"}, {"prefab": "Prefabs/None"}]})");
    EXPECT_THROW(Resources::Load<Prefab>("Prefabs/Broken2"), AssetError);
    EXPECT_EQ(CountObjects(Scene::Kind::Assets), templates);
}

}  // namespace
