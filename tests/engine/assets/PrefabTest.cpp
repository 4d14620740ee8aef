/*
 * Checks that a prefab file becomes one shared template and that Instantiate makes separate copies
 * of it. The Line prefab carries references up, down and across its hierarchy and one to another
 * prefab, so the tests can tell which are redirected into the copy and which stay shared. Faulty
 * files are then loaded twice to see that the error is the same and no template remains. The last
 * test lets a scene fail after it has named a good prefab.
 */
#include "engine/assets/Prefab.h"

#include "AssetFilesTest.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Instantiate.h"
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

// A line with two segments; the root's spinner points at a segment and at the other segment's
// spinner, and at an effect prefab outside the hierarchy.
constexpr const char* kLine = R"({
  "id": 1,
  "components": [{"type": "Spinner", "fields": {
    "m_speed": 3, "m_target": 2, "m_partner": 30, "m_prefab": "Prefabs/Burst"}}],
  "children": [
    {"id": 2, "name": "Left", "transform": {"position": [-1, 0, 0]},
     "components": [{"type": "Spinner", "fields": {"m_target": 1}}],
     "children": [{"name": "Tip", "components": [{"type": "Marker"}]}]},
    {"id": 3, "name": "Right",
     "components": [{"type": "Spinner", "id": 30, "fields": {"m_target": 3}}]}
  ]
})";

class PrefabTest : public AssetFilesTest {
protected:
    // Line refers to Burst through m_prefab, so both files must be in place before Line is loaded.
    PrefabTest() {
        Write("Prefabs/Burst.prefab",
              R"({"name": "Burst FX", "components": [{"type": "Marker"}]})");
        Write("Prefabs/Line.prefab", kLine);
    }
};

TEST_F(PrefabTest, InstancesAreIndependentCopiesWithReferencesIntoThemselves) {
    std::shared_ptr<Prefab> line = Resources::Load<Prefab>("Prefabs/Line");
    ASSERT_TRUE(line);
    const GameObject& templ = line->Root();
    EXPECT_EQ(templ.Name(), "Line");  // unnamed root: the file's name
    EXPECT_EQ(templ.scene().GetKind(), Scene::Kind::Assets);
    // Assets templates hold components with their fields filled in, but Awake is left to the
    // copies.
    EXPECT_EQ(templ.GetComponent<Spinner>()->awakeCount, 0);  // templates never run
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Burst")->Root().Name(), "Burst FX");

    GameObject& a = Engine::Instantiate(templ);
    // The second form also places the copy at a position and rotation; the first takes them from
    // the template.
    GameObject& b = Engine::Instantiate(templ, Engine::Vector3(5, 0, 0), 90);
    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy == &a ? "first" : "second");
        EXPECT_EQ(&copy->scene(), &Engine::SceneManager::ActiveScene());
        ASSERT_EQ(copy->transform().ChildCount(), 2u);
        GameObject& left = copy->transform().Child(0).gameObject();
        GameObject& right = copy->transform().Child(1).gameObject();
        Spinner& root = *copy->GetComponent<Spinner>();
        // The copy's fields are set before Awake, which therefore sees 3 and not a default.
        EXPECT_EQ(root.speedAtAwake, 3);
        EXPECT_EQ(root.m_target.Get(), &left);
        // Id 30 belongs to the Spinner component on Right, not to an object, so m_partner can name
        // the component directly.
        EXPECT_EQ(root.m_partner.Get(), right.GetComponent<Spinner>());
        // Left refers to id 1, the root. In a copy this has to be the copy's own root, so
        // references upward are redirected like those downward.
        EXPECT_EQ(left.GetComponent<Spinner>()->m_target.Get(), copy);
        EXPECT_EQ(right.GetComponent<Spinner>()->m_target.Get(), &right);
        EXPECT_TRUE(left.transform().Find("Tip"));
        // Outside the template: shared, not copied.
        EXPECT_EQ(root.m_prefab.Get(), &Resources::Load<Prefab>("Prefabs/Burst")->Root());
    }
    EXPECT_EQ(b.transform().Position(), Engine::Vector3(5, 0, 0));

    // Changing one copy leaves the other and the template alone.
    a.GetComponent<Spinner>()->m_speed = 99;
    // Immediate destruction takes effect before the next line, so the child counts below can be
    // checked without running a frame.
    Engine::Runtime::Current().DestroyImmediate(a.transform().Child(0).gameObject());
    EXPECT_EQ(b.GetComponent<Spinner>()->m_speed, 3);
    EXPECT_EQ(b.transform().ChildCount(), 2u);
    EXPECT_EQ(templ.GetComponent<Spinner>()->m_speed, 3);
    EXPECT_EQ(templ.transform().ChildCount(), 2u);
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Line"), line);  // loaded once
}

TEST_F(PrefabTest, ABrokenPrefabLeavesNoTemplateAndIsNotCached) {
    struct Case {
        const char* name;
        const char* json;
        const char* file;
        const char* objectPath;
        const char* field;
    };
    // Each case gives the file, object path and field that the error must name. In Bad the root's
    // own component is valid and the fault sits in a child, so a partly built template has to be
    // removed. Torn is not complete JSON, so there is neither an object nor a field to name. Outer
    // reports its own file and m_prefab, not the path inside Bad.
    const Case cases[] = {
        {"Bad", R"({"components": [{"type": "Spinner"}], "children": [{"name": "Kid",
            "components": [{"type": "Nope"}]}]})",
         "Prefabs/Bad.prefab", "Bad/Kid", "components[0].type"},
        {"Dangling",
         R"({"name": "D", "components": [{"type": "Spinner", "fields": {"m_target": 9}}]})",
         "Prefabs/Dangling.prefab", "D", "Spinner.m_target"},
        {"Torn", R"({"name": )", "Prefabs/Torn.prefab", "", ""},
        // A broken prefab that another one uses is reported through the field that names it.
        {"Outer", R"({"components": [{"type": "Spinner", "fields": {"m_prefab": "Prefabs/Bad"}}]})",
         "Prefabs/Outer.prefab", "Outer", "Spinner.m_prefab"},
        {"Loop",
         R"({"components": [{"type": "Spinner", "fields": {"m_prefab": "Prefabs/Loop2"}}]})",
         "Prefabs/Loop.prefab", "Loop", "Spinner.m_prefab"},
    };
    // Loop and Loop2 name each other. The error is reported for Loop because that is the file the
    // test asks for; Loop2 must be on disk first, or the case would show a missing file and not a
    // cycle.
    Write("Prefabs/Loop2.prefab",
          R"({"components": [{"type": "Spinner", "fields": {"m_prefab": "Prefabs/Loop"}}]})");
    for (const Case& c : cases) {
        Write(std::string("Prefabs/") + c.name + ".prefab", c.json);
        // The second attempt must fail in the same way. A half-built prefab kept from the first
        // would make this load succeed or report something else.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                Resources::Load<Prefab>(std::string("Prefabs/") + c.name);
                ADD_FAILURE() << "loaded " << c.name;
            } catch (const AssetError& error) {
                EXPECT_EQ(error.File(), c.file);
                EXPECT_EQ(error.ObjectPath(), c.objectPath) << error.what();
                EXPECT_EQ(error.Field(), c.field) << error.what();
            }
            // None of these cases loads a valid prefab, so the number of templates must be exactly
            // zero.
            EXPECT_EQ(CountObjects(Scene::Kind::Assets), 0u) << c.name;
        }
    }
}

TEST_F(PrefabTest, ASceneThatFailsKeepsThePrefabsItLoaded) {
    // The component names a prefab that exists and then an id, 5, that no object in the scene has.
    Write("Scenes/Half.scene", R"({"objects": [{"name": "A", "components": [{"type": "Spinner",
        "fields": {"m_prefab": "Prefabs/Burst", "m_target": 5}}]}]})");
    auto file = Resources::Load<Engine::SceneFile>("Scenes/Half");
    Engine::SceneManager::RegisterScene("Half", [file](Scene& scene) { file->Build(scene); });
    // Loading the file above succeeds. The unknown id comes to light when LoadScene builds the
    // objects, so the error is expected here.
    EXPECT_THROW(Engine::SceneManager::LoadScene("Half"), AssetError);
    // Object A existed in part when the reference failed, and it must not stay in the scene.
    EXPECT_EQ(CountObjects(Scene::Kind::Regular), 0u);

    // The failed scene's cleanup must not damage the prefab: its root still has to carry its name
    // and its Marker.
    std::shared_ptr<Prefab> burst = Resources::Load<Prefab>("Prefabs/Burst");
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->Root().Name(), "Burst FX");
    EXPECT_TRUE(burst->Root().GetComponent<Marker>());
}

}  // namespace
