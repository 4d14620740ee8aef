/*
 * Writes scene files as JSON text, loads them and checks either the object tree they build or the
 * AssetError that refuses them. The fixture first puts a prefab and a note on disk for scene
 * fields to name. Most tests then hand their text to Load, which writes, reads, registers and
 * loads one scene, so that a fault in the text and a fault found while building both surface as
 * exceptions at the same call. Counting the objects of regular scenes afterwards shows whether a
 * failed load left something behind. The registry test needs no file and works on a registry of
 * its own.
 */
#include "engine/assets/SceneFile.h"

#include "AssetFilesTest.h"
#include "engine/assets/HierarchyReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace {

using AssetTests::Lane;
using AssetTests::Marker;
using AssetTests::Spinner;
using Engine::AssetError;
using Engine::GameObject;
using Engine::SceneManager;

// A prefab's text is a bare object entry, without the "objects" list that a scene file puts around
// its entries.
constexpr const char* kLinePrefab = R"({"name": "Line", "components": [{"type": "Marker"}]})";

// Five objects: Ring, Ball, Glow, Ball2 and Camera. Ring's Spinner refers to ids 2, 3 and 11,
// which come later in the text, and to 1, its own object, so references have to be resolvable
// whatever the order of the entries. Ids are optional: Glow, Camera and the components of Ball2
// have none.
constexpr const char* kLevel = R"({
  "objects": [
    {
      "id": 1, "name": "Ring", "layer": 3,
      "transform": {"position": [1, 2, 0], "rotation": -90, "scale": [2, 2, 1]},
      "components": [
        {"type": "Spinner", "id": 10, "fields": {
          "m_speed": 45, "m_lane": "Right", "m_target": 2, "m_partner": 11,
          "m_prefab": "Prefabs/Line", "m_note": "Notes/Hello", "m_targets": [2, 3, 1]}}
      ],
      "children": [
        {"id": 2, "name": "Ball",
         "components": [{"type": "Spinner", "id": 11, "fields": {"m_partner": 3, "m_speed": 1}}],
         "children": [{"name": "Glow", "active": false, "components": [{"type": "Marker"}]}]},
        {"id": 3, "name": "Ball2",
         "components": [{"type": "Spinner", "enabled": false}, {"type": "Marker"}]}
      ]
    },
    {"name": "Camera"}
  ]
})";

class SceneFileTest : public AssetFilesTest {
protected:
    SceneFileTest() {
        // Both files must exist before a scene naming them is loaded. Scene fields leave the
        // extension out: "Prefabs/Line" finds Prefabs/Line.prefab.
        Write("Prefabs/Line.prefab", kLinePrefab);
        Write("Notes/Hello.txt", "hello");
    }

    /// Registers and loads one scene file; its errors reach the caller.
    void Load(const std::string& name, const std::string& text) {
        Write("Scenes/" + name + ".scene", text);
        // Text that is no scene at all throws here, before its name is registered. The builder
        // below captures `file` by value, because the SceneManager calls it after the registration
        // has returned.
        auto file = Engine::Resources::Load<Engine::SceneFile>("Scenes/" + name);
        SceneManager::RegisterScene(name, [file](Engine::Scene& scene) { file->Build(scene); });
        SceneManager::LoadScene(name);
    }
};

TEST_F(SceneFileTest, BuildsTheHierarchyWithReferencesAndAssets) {
    Write("Scenes/Level.scene", kLevel);
    // The folder is scanned here, so Level.scene has to be written first. The scene takes its
    // file's name without the extension.
    Engine::SceneFile::RegisterScenes("Scenes");
    ASSERT_TRUE(SceneManager::HasScene("Level"));
    SceneManager::LoadScene("Level");

    auto roots = SceneManager::ActiveScene().RootObjects();
    // Only the two top entries are roots; Ball, Ball2 and Glow hang below Ring.
    ASSERT_EQ(roots.size(), 2u);
    GameObject& ring = *roots[0];
    EXPECT_EQ(ring.Name(), "Ring");
    EXPECT_EQ(roots[1]->Name(), "Camera");
    EXPECT_EQ(ring.Layer(), 3);
    EXPECT_EQ(ring.transform().LocalPosition(), Engine::Vector3(1, 2, 0));
    // The angle reads back within one positive turn: -90 + 360 = 270.
    EXPECT_FLOAT_EQ(ring.transform().LocalRotation(), 270);
    EXPECT_EQ(ring.transform().LocalScale(), Engine::Vector3(2, 2, 1));
    ASSERT_EQ(ring.transform().ChildCount(), 2u);
    GameObject& ball = ring.transform().Child(0).gameObject();
    GameObject& ball2 = ring.transform().Child(1).gameObject();
    GameObject& glow = ball.transform().Child(0).gameObject();
    EXPECT_FALSE(glow.ActiveSelf());
    EXPECT_TRUE(ball.ActiveInHierarchy());

    Spinner& spinner = *ring.GetComponent<Spinner>();
    // The file's 45 has to be in the field before the component wakes, so building must fill in
    // the fields ahead of the wake-up.
    EXPECT_EQ(spinner.speedAtAwake, 45);
    EXPECT_EQ(spinner.m_lane, Lane::Right);
    // Id 2 is an object and id 11 a component, yet both are written as plain numbers; the field's
    // type decides what is looked up. The list keeps the file's order, 2, 3, 1, and may include
    // the owner itself.
    EXPECT_EQ(spinner.m_target.Get(), &ball);
    EXPECT_EQ(spinner.m_partner.Get(), ball.GetComponent<Spinner>());
    EXPECT_EQ(spinner.m_targets, (std::vector<Engine::Ref<GameObject>>{ball, ball2, ring}));
    ASSERT_TRUE(spinner.m_note);
    EXPECT_EQ(spinner.m_note->Text(), "hello");
    ASSERT_TRUE(spinner.m_prefab);
    // The field holds the root of the shared prefab itself, not a copy: loading the same path
    // again leads to the same address. That root lives in a scene of the Assets kind, which keeps
    // it out of the count of regular objects below.
    EXPECT_EQ(spinner.m_prefab.Get(),
              &Engine::Resources::Load<Engine::Prefab>("Prefabs/Line")->Root());
    EXPECT_EQ(spinner.m_prefab->scene().GetKind(), Engine::Scene::Kind::Assets);

    // An object's id in a component reference means that object's component of the type.
    EXPECT_EQ(ball.GetComponent<Spinner>()->m_partner.Get(), ball2.GetComponent<Spinner>());
    EXPECT_FALSE(ball2.GetComponent<Spinner>()->Enabled());
    EXPECT_EQ(ball2.GetComponent<Spinner>()->awakeCount, 1);  // disabled still wakes
    EXPECT_TRUE(ball2.GetComponent<Marker>());

    // Every load builds afresh from the one parsed file.
    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::ActiveScene().RootObjects().size(), 2u);
    // Ten here would mean that the first load's objects had outlived the second.
    EXPECT_EQ(CountObjects(Engine::Scene::Kind::Regular), 5u);
}

TEST_F(SceneFileTest, BadFilesFailNamingFileObjectAndFieldAndLeaveNothing) {
    // `objectPath` joins object names with slashes and falls back to the position when an entry
    // has no usable name: "objects[0]" for the name 5, "Ring/children[0]" for a child that is a
    // number. `field` begins with the component's type for a fault among its fields, and with
    // "components[0]" for a fault in the component entry itself.
    struct Case {
        const char* json;
        const char* objectPath;
        const char* field;
    };
    // Some cases differ in a fine point. The m_partner case names an id that exists but belongs to
    // a Marker, so it fails on the type and not on a missing id. With two objects of id 4, the
    // second one, "B", is blamed.
    const Case cases[] = {
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Rotor"}]}]})", "Ring",
         "components[0].type"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_sped": 3}}]}]})",
         "Ring", "Spinner.m_sped"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Marker",
            "fields": {"m_speed": 3}}]}]})",
         "Ring", "Marker.m_speed"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_lane": "Middle"}}]}]})",
         "Ring", "Spinner.m_lane"},
        {R"({"objects": [{"name": "Ring", "children": [{"name": "Ball", "components": [
            {"type": "Spinner", "fields": {"m_target": 7}}]}]}]})",
         "Ring/Ball", "Spinner.m_target"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_targets": [7]}}]}]})",
         "Ring", "Spinner.m_targets[0]"},
        {R"({"objects": [{"id": 1, "name": "Ring", "components": [{"type": "Marker", "id": 2},
            {"type": "Spinner", "fields": {"m_partner": 2}}]}]})",
         "Ring", "Spinner.m_partner"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_prefab": "Prefabs/Missing"}}]}]})",
         "Ring", "Spinner.m_prefab"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_note": "Notes/Missing"}}]}]})",
         "Ring", "Spinner.m_note"},
        {R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_note": "../escape"}}]}]})",
         "Ring", "Spinner.m_note"},
        {R"({"objects": [{"id": 4, "name": "A"}, {"id": 4, "name": "B"}]})", "B", "id"},
        {R"({"objects": [{"name": "Ring", "layer": 32}]})", "Ring", "layer"},
        {R"({"objects": [{"name": "Ring", "activ": false}]})", "Ring", "activ"},
        {R"({"objects": [{"name": "Ring", "transform": {"position": [1, 2]}}]})", "Ring",
         "transform.position"},
        {R"({"objects": [{"name": 5}]})", "objects[0]", "name"},
        {R"({"objects": [{"name": "Ring", "children": [3]}]})", "Ring/children[0]", ""},
        {R"({"objects": [{"name": "Ring", "children": [{"name": "Ball",
            "components": [{"type": "Marker", "fields": []}]}]}]})",
         "Ring/Ball", "components[0].fields"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A name of its own for each case, Bad0, Bad1 and so on, keeps a file or scene of an
        // earlier case from answering for this one.
        const std::string name = "Bad" + std::to_string(index++);
        try {
            Load(name, c.json);
            ADD_FAILURE() << "loaded " << c.json;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), "Scenes/" + name + ".scene") << c.json;
            EXPECT_EQ(error.ObjectPath(), c.objectPath) << error.what();
            EXPECT_EQ(error.Field(), c.field) << error.what();
        }
        // This holds even where a good object comes before the bad one, as "A" does before "B".
        EXPECT_EQ(CountObjects(Engine::Scene::Kind::Regular), 0u) << c.json;
    }
}

TEST_F(SceneFileTest, FilesThatAreNoSceneAreRefusedWhenRead) {
    // The field is a path from the file's root, and it is empty when the text does not parse or
    // its root is no object. For {"object": []} the unknown key is reported rather than the
    // missing "objects". 1e400 is beyond the range of a double, so that number is refused with its
    // index.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"objects": [)", ""},        {R"([])", ""},        {R"({"objects": {}})", "objects"},
        {R"({"object": []})", "object"}, {R"({})", "objects"},
        {R"({"objects": [{"transform": {"scale": [1, 1e400, 1]}}]})", "objects[0].transform.scale[1]"},
    };
    int index = 0;
    for (const auto& [json, field] : cases) {
        const std::string name = "Scenes/Odd" + std::to_string(index++);
        Write(name + ".scene", json);
        try {
            Engine::Resources::Load<Engine::SceneFile>(name);
            ADD_FAILURE() << "read " << json;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.File(), name + ".scene");
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
}

// An object entry with `levels` levels of children: {"name": "L1", "children": [{...}]}.
std::string Nested(size_t levels, const std::string& innermost = "{}") {
    // Nested(2) gives L1 holding L2 holding "{}", three objects in all, since `innermost` adds a
    // level of its own. Loops instead of recursion let the text grow to 20000 levels without using
    // up the stack here.
    std::string text;
    for (size_t i = 1; i <= levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += innermost;
    for (size_t i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(SceneFileTest, TreesDeeperThanTheLimitAreRefusedBeforeTheyAreBuilt) {
    const size_t limit = Engine::HierarchyReader::kMaxDepth;
    // At the limit: the innermost "{}" is the last level.
    Load("Deepest", R"({"objects": [)" + Nested(limit - 1) + "]}");
    // limit - 1 named objects and the innermost one make exactly `limit`.
    EXPECT_EQ(CountObjects(Engine::Scene::Kind::Regular), limit);

    // Three levels: L1, L2 and the empty object inside.
    Write("Prefabs/Three.prefab", Nested(2));
    // "Deeper" has limit + 1 levels. "Placed" reaches the same depth through its prefab: limit - 2
    // levels around it and 3 inside.
    const std::pair<std::string, std::string> cases[] = {
        {"Deeper", R"({"objects": [)" + Nested(limit) + "]}"},
        // Far past any stack, parsed without recursion and refused at the limit.
        {"Huge", R"({"objects": [)" + Nested(20000) + "]}"},
        // A prefab instance counts its own levels.
        {"Placed", R"({"objects": [)" + Nested(limit - 2, R"({"prefab": "Prefabs/Three"})") + "]}"},
    };
    for (const auto& [name, text] : cases) {
        try {
            Load(name, text);
            ADD_FAILURE() << name << " was built";
        } catch (const AssetError& error) {
            // The scene's file is named even for "Placed", where the levels too many come from the
            // prefab.
            EXPECT_EQ(error.File(), "Scenes/" + name + ".scene");
            EXPECT_NE(error.Detail().find("nested"), std::string::npos) << error.what();
        }
        // Zero also covers the Deepest scene loaded above: its objects are gone although the load
        // meant to replace it failed.
        EXPECT_EQ(CountObjects(Engine::Scene::Kind::Regular), 0u) << name;
    }
}

// The brackets balance, so the value is well-formed JSON and the refusal has to come from m_speed,
// which takes a number. Getting there means that neither reading the value nor freeing it may use
// a stack frame per level.
TEST_F(SceneFileTest, ValuesNestedPastAnyStackAreReadWithoutOverflow) {
    // A field's value may nest as deep as it likes; it is refused as the wrong kind.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    try {
        Load("DeepValue", R"({"objects": [{"name": "Ring", "components": [{"type": "Spinner",
            "fields": {"m_speed": )" + deep + "}}]}]}");
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.Field(), "Spinner.m_speed") << error.what();
    }
}

TEST_F(SceneFileTest, RegistryRefusesANameTakenByAnotherClass) {
    Engine::ComponentRegistry registry;
    registry.Register<Spinner>();
    // Registering the same class again under its name is allowed; the name clashes only when a
    // different class asks for it.
    registry.Register<Spinner>();
    EXPECT_THROW(registry.Register<Marker>("Spinner"), std::logic_error);
    ASSERT_TRUE(registry.Find("Spinner"));
    // The refused call must leave the first entry as it was, and must not file Marker under its
    // own name either.
    EXPECT_EQ(registry.Find("Spinner")->type, &Engine::ComponentTypeOf<Spinner>());
    EXPECT_FALSE(registry.Find("Marker"));
}

}  // namespace
