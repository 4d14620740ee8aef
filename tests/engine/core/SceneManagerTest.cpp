/*
 * Checks how scenes replace one another: a load requested during a frame waits for the frame's
 * end, the old scene's objects go before the new ones wake, and persistent roots outlive the
 * change. The fixture registers two scenes whose recorders write their callbacks into one journal.
 * The tests load scenes, run frames with Step, then compare the journal or look objects up by
 * name.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/CallbackRecorder.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::SceneManager;

namespace {

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("One", [this](Engine::Scene&) {
            CallbackRecorder& keeper = GameObject::Create("Keeper").AddComponent<CallbackRecorder>(&journal);
            // The hook is set after AddComponent returns, so it depends on Awake running later
            // than that, once the scene has been built.
            keeper.onAwake = [](CallbackRecorder& self) {
                // Finding nothing, or this very object, means no earlier Keeper exists, so this
                // one becomes persistent. If a survivor is found instead, the newcomer stays in
                // its scene and dies with it.
                if (!GameObject::Find("Keeper") || GameObject::Find("Keeper") == &self.gameObject())
                    SceneManager::DontDestroyOnLoad(self.gameObject());
            };
            GameObject::Create("Old").AddComponent<CallbackRecorder>(&journal);
        });
        SceneManager::RegisterScene("Two", [this](Engine::Scene&) {
            GameObject::Create("New").AddComponent<CallbackRecorder>(&journal);
        });
    }
};

TEST_F(SceneManagerTest, LoadCompletesAtTheEndOfTheFrameOldSceneGoesFirst) {
    SceneManager::LoadScene("One");
    auto& requester = GameObject::Create("Requester").AddComponent<CallbackRecorder>(&journal);
    Step();
    // Drops the callbacks of loading and of the first frame, so the list below holds a single
    // frame.
    journal.clear();
    requester.onUpdate = [](CallbackRecorder&) { SceneManager::LoadScene("Two"); };
    Step();

    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Two");
    // Keeper has no OnDisable or OnDestroy here because it is persistent. New has woken but has no
    // Start or Update yet, since its scene arrived after the frame's updates.
    std::vector<std::string> expected{
        "Keeper.Update", "Old.Update", "Requester.Update",  // the frame runs out
        "Keeper.LateUpdate", "Old.LateUpdate", "Requester.LateUpdate",
        "Old.OnDisable", "Requester.OnDisable", "Old.OnDestroy", "Requester.OnDestroy",
        "New.Awake", "New.OnEnable"};
    EXPECT_EQ(journal, expected);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
}

TEST_F(SceneManagerTest, SurvivorGetsNoNewCallbacksAndIsFoundByType) {
    SceneManager::LoadScene("One");
    Step();
    SceneManager::LoadScene("Two");
    SceneManager::LoadScene("One");  // a second Keeper is made; it is not made persistent
    journal.clear();
    Step();
    auto recorders = runtime.FindObjectsOfType<CallbackRecorder>();
    // The three are the surviving Keeper, the second Keeper and the latest Old; New left with
    // scene Two.
    ASSERT_EQ(recorders.size(), 3u);
    EXPECT_EQ(recorders[0]->Name(), "Keeper");  // the survivor, made first
    EXPECT_EQ(&recorders[0]->gameObject().scene(), &runtime.PersistentScene());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper.Start"), 1);  // only the new one
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndIgnored) {
    SceneManager::LoadScene("One");
    SceneManager::LoadScene("Nowhere");
    // No Step is needed: outside a frame the load of One has already taken effect, and the failed
    // request leaves it active.
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "One");
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "'Nowhere'"), 1);
}

TEST_F(SceneManagerTest, ObjectsMadeInTheFrameOfTheRequestDieWithTheOldScene) {
    SceneManager::LoadScene("Two");
    Engine::Ref<GameObject> late;
    auto& requester = GameObject::Create("Requester").AddComponent<CallbackRecorder>();
    requester.onUpdate = [&](CallbackRecorder&) {
        // The request names the scene that is already active, which still replaces it. Late is
        // made after the request but before the frame ends, so it belongs to the outgoing scene.
        SceneManager::LoadScene("Two");
        late = GameObject::Create("Late");
    };
    Step();
    // The reference reads as false once its object is destroyed.
    EXPECT_FALSE(late);
    EXPECT_NE(GameObject::Find("New"), nullptr);
}

TEST_F(SceneManagerTest, OnlyRootsSurvive) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&root.transform());
    // Child has a parent, so this call only logs a warning. The next one marks the root, which
    // takes Child along with it.
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "root objects"), 1);
    SceneManager::DontDestroyOnLoad(root);
    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("Child"), nullptr);
}

}  // namespace
