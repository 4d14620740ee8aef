/*
 * Exercises the event registries of EventManagerQex with small listener components that record
 * what they hear. Each test registers delegates under string types, dispatches or removes them,
 * then compares the recorded strings and the error log. The registry tracks two things that can
 * drift apart: which delegates count as registered, and which list each type dispatches to.
 * Several tests pin down what happens when only one of the two changes.
 */
#include "game/ads/EventManagerQex.h"

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Tarvo::EventHandlerDelegate;
using Tarvo::EventManagerQex;

class Listener : public Engine::Component {
public:
    // The cast throws std::bad_any_cast for a parameter that holds no string, which the last test
    // uses to make a listener fail in the middle of a dispatch.
    void OnA(const std::any& param) { heard.push_back("A:" + std::any_cast<std::string>(param)); }
    void OnB(const std::any&) { heard.push_back("B"); }
    std::vector<std::string> heard;
};

class EventManagerQexTest : public EngineTest {
protected:
    Listener& listener = Engine::GameObject::Create("Listener").AddComponent<Listener>();
    EventHandlerDelegate onA{listener, &Listener::OnA};
    EventHandlerDelegate onB{listener, &Listener::OnB};
};

TEST_F(EventManagerQexTest, RegistriesByNameWithOneDefault) {
    EventManagerQex& first = EventManagerQex::Get("Default");
    EXPECT_EQ(&EventManagerQex::Get(nullptr), &first);
    EXPECT_EQ(&EventManagerQex::Instance(), &first);
    EventManagerQex& named = EventManagerQex::Get("screens");
    EXPECT_NE(&named, &first);
    EXPECT_EQ(&EventManagerQex::Get("screens"), &named);
}

TEST_F(EventManagerQexTest, AListenerBelongsToOneTypePerRegistry) {
    EventManagerQex& registry = EventManagerQex::Instance();
    registry.AddEventListener("one", onA);
    // A new delegate built from the same object and method counts as equal to onA. It is therefore
    // refused as a duplicate: one error is logged and type "two" stays without listeners.
    registry.AddEventListener("two", EventHandlerDelegate(listener, &Listener::OnA));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "CSEvent重复侦听"), 1);
    EXPECT_FALSE(registry.HasEventListener("two"));
    // The one-type rule holds within a registry, so another registry accepts the same delegate and
    // the error count stays at 1.
    EventManagerQex::Get("other").AddEventListener("two", onA);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
    registry.AddEventListener("one", onB);  // another method of the same object
    // An empty type is ignored without an error; the count checked below is still the one from the
    // duplicate.
    registry.AddEventListener("", onB);
    registry.DispatchEvent("one", std::string("x"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"A:x", "B"}));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
}

TEST_F(EventManagerQexTest, RemovingUnderTheWrongTypeUnregistersButLeavesTheList) {
    EventManagerQex& registry = EventManagerQex::Instance();
    registry.AddEventListener("one", onA);
    registry.RemoveEventListener("two", onA);
    EXPECT_FALSE(registry.HasEventListener(onA));
    EXPECT_TRUE(registry.HasEventListener("one"));
    // The wrong-type removal freed onA for registration but left its entry under "one". Adding it
    // again puts a second entry there, so one dispatch calls it twice.
    registry.AddEventListener("one", onA);
    registry.DispatchEvent("one", std::string("x"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"A:x", "A:x"}));

    // One removal takes out one entry, so the type keeps its other entry until the second call.
    registry.RemoveEventListener("one", onA);
    EXPECT_TRUE(registry.HasEventListener("one"));
    registry.RemoveEventListener("one", onA);
    EXPECT_FALSE(registry.HasEventListener("one"));
    registry.RemoveEventListener("", onB);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

TEST_F(EventManagerQexTest, DestoryEmptiesTheTypesButKeepsTheListenersRegistered) {
    EventManagerQex& registry = EventManagerQex::Instance();
    registry.AddEventListener("one", onA);
    registry.Destory();
    EXPECT_FALSE(registry.HasEventListener("one"));
    EXPECT_TRUE(registry.HasEventListener(onA));
    // The delegate still counts as registered after Destory, so this add is refused with an error
    // and the dispatch below reaches nobody.
    registry.AddEventListener("one", onA);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "CSEvent重复侦听"), 1);
    registry.DispatchEvent("one", std::string("x"));
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(EventManagerQexTest, AGoneListenerIsNotCalledAndAThrowingOneStopsTheDispatch) {
    EventManagerQex& registry = EventManagerQex::Instance();
    Listener& gone = Engine::GameObject::Create("Gone").AddComponent<Listener>();
    Listener& last = Engine::GameObject::Create("Last").AddComponent<Listener>();
    registry.AddEventListener("one", EventHandlerDelegate(gone, &Listener::OnB));
    registry.AddEventListener("one", onA);
    registry.AddEventListener("one", EventHandlerDelegate(last, &Listener::OnB));
    runtime.DestroyImmediate(gone.gameObject());
    registry.DispatchEvent("one", std::string("x"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"A:x"}));
    EXPECT_EQ(last.heard.size(), 1u);
    // The exception leaves DispatchEvent from the second listener, so the third one is not reached
    // and its count stays at 1.
    EXPECT_THROW(registry.DispatchEvent("one", 5), std::bad_any_cast);  // OnA reads no int
    EXPECT_EQ(last.heard.size(), 1u);
}

}  // namespace
