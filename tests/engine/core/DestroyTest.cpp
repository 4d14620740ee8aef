/*
 * Checks how long engine objects live: Destroy leaves its target usable until the frame ends, and
 * a Ref turns false once its target is gone. Tests watch objects through Ref handles, since a
 * plain reference would dangle after the destruction.
 */
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "support/CallbackRecorder.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::Ref;

namespace {

// Destroys its target from inside a frame and notes whether the handle still resolved straight
// afterwards.
class DestroyOnUpdate : public Engine::Component {
public:
    Ref<GameObject> target;
    bool targetAliveAfterDestroy = false;
    void Update() override {
        // Once the target is gone the handle is false, so a later frame neither destroys again nor
        // overwrites the flag.
        if (!target) return;
        Engine::Destroy(target.Get());
        targetAliveAfterDestroy = static_cast<bool>(target);
    }
};

using DestroyTest = EngineTest;

TEST_F(DestroyTest, ObjectStaysLiveUntilTheEndOfTheFrame) {
    GameObject& victim = GameObject::Create("Victim");
    GameObject& child = GameObject::Create("Child");
    // Only the parent is destroyed below; the child and its component must go with it.
    child.transform().SetParent(&victim.transform());
    auto& component = child.AddComponent<CallbackRecorder>();
    Ref<GameObject> victimRef(victim), childRef(child);
    Ref<CallbackRecorder> componentRef(component);

    auto& killer = GameObject::Create("Killer").AddComponent<DestroyOnUpdate>();
    killer.target = victim;
    Step();

    EXPECT_TRUE(killer.targetAliveAfterDestroy);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(DestroyTest, StaleHandleNeverResolvesToALaterObject) {
    Ref<GameObject> old(GameObject::Create("Old"));
    Engine::DestroyImmediate(*old);
    GameObject& fresh = GameObject::Create("Fresh");  // may reuse the freed slot
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_FALSE(Ref<GameObject>() == Ref<GameObject>(fresh));
}

TEST_F(DestroyTest, DestroyingTwiceOrNullIsHarmless) {
    GameObject& o = GameObject::Create("Twice");
    o.AddComponent<CallbackRecorder>(&journal);
    Engine::Destroy(o);
    // The object is still alive and waiting for the end of the frame, so this is a second request
    // for the same one.
    Engine::Destroy(o);
    Engine::Destroy(static_cast<GameObject*>(nullptr));
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Twice.OnDestroy"), 1);
}

TEST_F(DestroyTest, EngineTeardownDestroysEverythingItMade) {
    // Compared with the count before, not with zero, because objects made outside the inner
    // runtime may already exist.
    size_t before = Engine::Object::LiveCount();
    {
        // Its destructor runs at the closing brace and must free all three objects, the parented
        // one included.
        Engine::Runtime inner;
        GameObject::Create("A").AddComponent<CallbackRecorder>();
        GameObject& b = GameObject::Create("B");
        GameObject::Create("C").transform().SetParent(&b.transform());
        EXPECT_GT(Engine::Object::LiveCount(), before);
    }
    EXPECT_EQ(Engine::Object::LiveCount(), before);
}

}  // namespace
