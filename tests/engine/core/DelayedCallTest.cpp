/*
 * Checks when calls scheduled with Invoke run, in what order, and what drops them. Timeline
 * components append their object's name, the method and mostly the frame number to the shared list
 * g_calls. Tests schedule calls, advance time with Step or RunFor, and compare that list.
 */
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "support/EngineTest.h"

using Engine::GameObject;

namespace {

std::vector<std::string> g_calls;

class Timeline : public Engine::Component {
public:
    void First() { g_calls.push_back(Name() + ".First@" + std::to_string(Engine::Time::FrameCount())); }
    void Second() { g_calls.push_back(Name() + ".Second@" + std::to_string(Engine::Time::FrameCount())); }
    // Schedules another call from inside a running one, with no delay; the frame number First
    // records shows when it ran.
    void Chain() {
        g_calls.push_back(Name() + ".Chain");
        Invoke(this, &Timeline::First, 0.0f, "First");
    }
    void Fail() { throw std::runtime_error("no"); }
};

class DelayedCallTest : public EngineTest {
protected:
    // The list is global and outlives each test, so entries of the previous one must go.
    void SetUp() override { g_calls.clear(); }
};

TEST_F(DelayedCallTest, EqualDueTimesRunInSchedulingOrderAtTheirFrame) {
    auto& a = GameObject::Create("A").AddComponent<Timeline>();
    auto& b = GameObject::Create("B").AddComponent<Timeline>();
    // At 0.25 s a frame, a delay of 0.25 is due in frame 1 and one of 0.5 in frame 2.
    backend.SetStep(0.25f);
    Engine::Component::Invoke(&b, &Timeline::Second, 0.5f, "Second");
    Engine::Component::Invoke(&a, &Timeline::First, 0.5f, "First");
    Engine::Component::Invoke(&a, &Timeline::Second, 0.5f, "Second");
    Engine::Component::Invoke(&b, &Timeline::First, 0.25f, "First");
    Step(3);
    // B.First was scheduled last but is due first. The three calls due at 0.5 keep the order in
    // which they were scheduled and are not grouped by component.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.First@1", "B.Second@2", "A.First@2", "A.Second@2"}));
}

TEST_F(DelayedCallTest, NegativeDelayRunsInTheNextFrameAndChainedCallsWaitAFrame) {
    auto& a = GameObject::Create("A").AddComponent<Timeline>();
    // A negative delay acts like none: Chain runs in frame 1, and the First it schedules there
    // waits for frame 2.
    Engine::Component::Invoke(&a, &Timeline::Chain, -3.0f, "Chain");
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Chain"}));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Chain", "A.First@2"}));
}

TEST_F(DelayedCallTest, CallsOfADestroyedComponentAreDroppedButDisabledOnesRun) {
    auto& gone = GameObject::Create("Gone").AddComponent<Timeline>();
    auto& sleeping = GameObject::Create("Sleeping").AddComponent<Timeline>();
    Engine::Component::Invoke(&gone, &Timeline::First, 0.1f, "First");
    Engine::Component::Invoke(&sleeping, &Timeline::First, 0.1f, "First");
    Engine::Destroy(gone.gameObject());
    // Both calls are still pending here. Switching the object off does not drop its call, while
    // destroying the other object does.
    sleeping.gameObject().SetActive(false);
    RunFor(0.2);
    EXPECT_EQ(g_calls.size(), 1u);
    // The 15 characters end at the @, which leaves the frame number out of the check.
    EXPECT_EQ(g_calls[0].substr(0, 15), "Sleeping.First@");
}

TEST_F(DelayedCallTest, ScaledTimeDelaysCalls) {
    auto& a = GameObject::Create("A").AddComponent<Timeline>();
    // At half speed one scaled second takes two seconds of running: nothing has run after 1.9, and
    // the call has after 2.1.
    Engine::Time::SetTimeScale(0.5f);
    Engine::Component::Invoke(&a, &Timeline::First, 1.0f, "First");
    RunFor(1.9);
    EXPECT_TRUE(g_calls.empty());
    RunFor(0.2);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(DelayedCallTest, AThrowingCallIsLoggedWithItsName) {
    auto& a = GameObject::Create("A").AddComponent<Timeline>();
    Engine::Component::Invoke(&a, &Timeline::Fail, 0.0f, "Fail");
    Engine::Component::Invoke(&a, &Timeline::First, 0.0f, "First");
    Step();
    // The message is made of the label given to Invoke, the object's name and the exception's
    // text. The call scheduled behind the failing one still runs.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Exception in Fail of 'A': no"), 1);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(DelayedCallTest, CancelAndPendingByName) {
    auto& a = GameObject::Create("A").AddComponent<Timeline>();
    // Both calls have the same owner and due time, so only the label tells Cancel which one to
    // drop.
    Engine::Component::Invoke(&a, &Timeline::First, 1.0f, "First");
    Engine::Component::Invoke(&a, &Timeline::Second, 1.0f, "Second");
    Engine::Scheduler& calls = Engine::Scheduler::Current();
    EXPECT_TRUE(calls.IsPending(a, "First"));
    calls.Cancel(a, "First");
    EXPECT_FALSE(calls.IsPending(a, "First"));
    RunFor(1.1);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].substr(0, 9), "A.Second@");
}

}  // namespace
