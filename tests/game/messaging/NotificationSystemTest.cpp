/*
 * Checks the process-wide bus through small components that write to a shared journal when a
 * record reaches them. A test makes probes, subscribes them, publishes a record and compares the
 * journal, whose order shows that the newest registration is called first. Registrations outlive
 * their objects, so many tests also count them to see when dead ones are dropped. Objects die only
 * at the end of a frame, which is why a Step has to come between destroying a subscriber and
 * expecting it to be gone.
 */
#include "game/messaging/NotificationSystem.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Tarvo::NotificationSystem;

namespace {

struct Ping final {};
struct Pong final {};

// Notes "<object>:<record>" in the journal; runs a test's action while handling Ping.
class Probe : public Engine::Component, public Tarvo::Handles<Ping, Pong> {
public:
    std::vector<std::string>* journal = nullptr;  // not owned
    // Empty unless a test sets it. It runs after the journal entry is made, so whatever it causes
    // is noted behind the entry of its own probe.
    std::function<void(Probe&)> onPing;

    void HandleEvent(const Ping&) {
        journal->push_back(Name() + ":Ping");
        if (onPing) onPing(*this);
    }
    void HandleEvent(const Pong&) { journal->push_back(Name() + ":Pong"); }
};

// Each test that counts registrations uses record types of its own: the bus is process-wide
// and keeps the (dead) registrations of earlier tests until their types are published.
template <int N>
struct Own final {};

template <class... Records>
class CountingProbe : public Engine::Component, public Tarvo::Handles<Records...> {
public:
    std::vector<std::string>* journal = nullptr;
    // One template answers for each type in Records. The entry holds the object's name alone, so
    // it does not tell which record arrived.
    template <class R>
    void HandleEvent(const R&) {
        journal->push_back(Name());
    }
};

class NotificationSystemTest : public EngineTest {
protected:
    Probe& MakeProbe(const std::string& name) {
        Probe& probe = GameObject::Create(name).AddComponent<Probe>();
        probe.journal = &journal;
        return probe;
    }
    template <class P>
    P& Make(const std::string& name) {
        // P needs a journal pointer of its own, and it is set here before the probe can be
        // subscribed, since the handlers use it without a null check.
        P& probe = GameObject::Create(name).AddComponent<P>();
        probe.journal = &journal;
        return probe;
    }
    void Kill(Engine::Component& c) {
        Engine::Destroy(c.gameObject());
        Step();  // removal happens at the end of the frame
    }
};

// ---- delivery order ----

struct OrderCase {
    const char* name;
    std::vector<std::string> subscriptions;  // object names, in subscription order
    std::vector<std::string> expected;
};

class DeliveryOrderTest : public NotificationSystemTest,
                          public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DeliveryOrderTest, NewestRegistrationFirstWithoutDuplicateCheck) {
    std::map<std::string, Probe*> probes;
    for (const std::string& name : GetParam().subscriptions) {
        // A name that comes up again reuses its probe, so "A", "A" is one object registered twice
        // and not two objects with the same name.
        if (!probes.count(name)) probes[name] = &MakeProbe(name);
        NotificationSystem::Subscribe(probes[name]);
    }
    // For the subscriptions A, B, A the list is walked from its end: A, B, then A again. The
    // second A neither replaces the first nor moves it.
    NotificationSystem::Publish(Ping{});
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bus, DeliveryOrderTest,
    ::testing::Values(OrderCase{"One", {"A"}, {"A:Ping"}},
                      OrderCase{"TwoSubscribers", {"A", "B"}, {"B:Ping", "A:Ping"}},
                      OrderCase{"SubscribedTwice", {"A", "A"}, {"A:Ping", "A:Ping"}},
                      OrderCase{
                          "TwiceAroundAnother", {"A", "B", "A"}, {"A:Ping", "B:Ping", "A:Ping"}},
                      OrderCase{"Three", {"A", "B", "C"}, {"C:Ping", "B:Ping", "A:Ping"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationSystemTest, DeliversByExactTypeOnly) {
    NotificationSystem::Subscribe(MakeProbe("A"));
    NotificationSystem::Publish(Pong{});
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Pong"}));

    using Unheard = Own<1>;
    EXPECT_NO_THROW(NotificationSystem::Publish(Unheard{}));
    // An absent list gives nullopt, which differs from the 0 of a list that was made and later
    // emptied.
    EXPECT_EQ(NotificationSystem::RegistrationCount<Unheard>(), std::nullopt);  // no list made
}

// ---- liveness and lazy pruning ----

TEST_F(NotificationSystemTest, DeadSubscriberIsSkippedAndPrunedPerTypeWhenPublished) {
    using First = Own<2>;
    using Second = Own<3>;
    using Both = CountingProbe<First, Second>;
    Both& doomed = Make<Both>("Doomed");
    Both& survivor = Make<Both>("Survivor");
    NotificationSystem::Subscribe(doomed);
    NotificationSystem::Subscribe(survivor);

    Engine::Destroy(doomed.gameObject());  // still alive until the end of the frame
    NotificationSystem::Publish(First{});
    // Doomed still gets the record, since Destroy only marks it until the frame ends. It comes
    // second because it subscribed first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Survivor", "Doomed"}));

    journal.clear();
    Step();
    NotificationSystem::Publish(First{});
    EXPECT_EQ(journal, (std::vector<std::string>{"Survivor"}));
    EXPECT_EQ(NotificationSystem::RegistrationCount<First>(), 1u);
    // Each type has a list of its own: publishing First pruned Doomed there, while its entry under
    // Second stays until Second is published.
    EXPECT_EQ(NotificationSystem::RegistrationCount<Second>(), 2u);  // not published yet

    NotificationSystem::Publish(Second{});
    EXPECT_EQ(NotificationSystem::RegistrationCount<Second>(), 1u);

    Kill(survivor);
    NotificationSystem::Publish(First{});
    EXPECT_EQ(NotificationSystem::RegistrationCount<First>(), 0u);  // the empty list stays
    NotificationSystem::Publish(First{});
    // The journal was last cleared before the Step. The two entries come from the First and the
    // Second published while Survivor lived; the two publishes after its death add nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"Survivor", "Survivor"}));
}

TEST_F(NotificationSystemTest, LeavingASceneKeepsRegistrationsUntilTheirTypeIsPublished) {
    using Record = Own<4>;
    Engine::SceneManager::RegisterScene("Other", [](Engine::Scene&) {});
    NotificationSystem::Subscribe(Make<CountingProbe<Record>>("Left"));
    Engine::SceneManager::LoadScene("Other");

    // The object went with its scene, but leaving does not touch the bus: the entry is still
    // counted until the Publish below passes it and drops it.
    EXPECT_EQ(NotificationSystem::RegistrationCount<Record>(), 1u);
    NotificationSystem::Publish(Record{});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(NotificationSystem::RegistrationCount<Record>(), 0u);
}

TEST_F(NotificationSystemTest, ARecordNeverPublishedDoesNotPileUpDeadRegistrations) {
    using Record = Own<5>;
    for (int load = 0; load < 100; ++load) {  // one subscriber per scene load, as a controller
        auto& probe = Make<CountingProbe<Record>>("Load" + std::to_string(load));
        NotificationSystem::Subscribe(probe);
        // The last probe is left alive, so that the final Publish has one receiver.
        if (load < 99) Kill(probe);
    }
    // At most the live registration and one dead one may remain. Without any pruning before the
    // first Publish the count would be 100.
    EXPECT_LE(NotificationSystem::RegistrationCount<Record>(), 2u);
    NotificationSystem::Publish(Record{});
    EXPECT_EQ(journal, (std::vector<std::string>{"Load99"}));
}

// ---- calls made from inside a handler ----

TEST_F(NotificationSystemTest, SubscriptionMadeInsideAHandlerWaitsForTheNextMessage) {
    Probe& late = MakeProbe("Late");
    Probe& first = MakeProbe("First");
    first.onPing = [&](Probe&) {
        NotificationSystem::Subscribe(late);
        first.onPing = nullptr;
    };
    NotificationSystem::Subscribe(first);

    // Late joins while this walk is under way and must not be called by it. In the next one it
    // comes first, being the newest.
    NotificationSystem::Publish(Ping{});
    EXPECT_EQ(journal, (std::vector<std::string>{"First:Ping"}));
    journal.clear();
    NotificationSystem::Publish(Ping{});
    EXPECT_EQ(journal, (std::vector<std::string>{"Late:Ping", "First:Ping"}));
}

// The inner walk finds dead registrations below the outer walk's position; the outer walk
// must still call every live registration exactly once and no dead one.
TEST_F(NotificationSystemTest, NestedPublishOfTheSameTypeSkipsNoLiveAndCallsNoDeadHandler) {
    using Record = Own<5>;
    using P = CountingProbe<Record>;
    // HandleEvent is not virtual, so this version runs only because Make and Subscribe are given
    // the type Nester itself.
    struct Nester : P {
        bool nested = false;
        void HandleEvent(const Record& r) {
            P::HandleEvent(r);
            // std::exchange returns the old value and sets the flag, so just the first call
            // publishes again. Without it each nested Publish would start another, without end.
            if (std::exchange(nested, true)) return;
            NotificationSystem::Publish(Record{});
        }
    };
    P& l0 = Make<P>("L0");
    P& d1 = Make<P>("D1");
    Nester& l2 = Make<Nester>("L2");
    P& d3 = Make<P>("D3");
    P& l4 = Make<P>("L4");
    // The order puts one doomed entry on each side of L2: the outer walk has passed D3 when the
    // nesting starts, but not yet D1.
    NotificationSystem::Subscribe(l0);
    NotificationSystem::Subscribe(d1);
    NotificationSystem::Subscribe(l2);
    NotificationSystem::Subscribe(d3);
    NotificationSystem::Subscribe(l4);
    Engine::Destroy(d1.gameObject());
    Engine::Destroy(d3.gameObject());
    Step();

    NotificationSystem::Publish(Record{});
    // The outer walk calls L4 and L2. L2 publishes, and the inner walk calls L4, L2 and L0 to its
    // end; then the outer walk goes on to L0. Each live probe therefore appears twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"L4", "L2", "L4", "L2", "L0", "L0"}));
    EXPECT_EQ(NotificationSystem::RegistrationCount<Record>(), 3u);
}

// ---- failures ----

TEST_F(NotificationSystemTest, ThrowingHandlerStopsTheWalkAndReachesThePublisher) {
    using Record = Own<6>;
    using P = CountingProbe<Record>;
    struct Thrower : P {
        void HandleEvent(const Record& r) {
            // The entry is made before the throw, so the journal shows that the handler was
            // reached.
            P::HandleEvent(r);
            throw std::runtime_error("handler failed");
        }
    };
    NotificationSystem::Subscribe(Make<P>("Older"));
    NotificationSystem::Subscribe(Make<Thrower>("Thrower"));
    P& dead = Make<P>("Dead");
    NotificationSystem::Subscribe(dead);
    NotificationSystem::Subscribe(Make<P>("Newer"));
    Kill(dead);

    EXPECT_THROW(NotificationSystem::Publish(Record{}), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"Newer", "Thrower"}));
    // Four were subscribed. Dead lies between Newer and Thrower, so the walk passed and dropped it
    // before the exception; Older was not called but keeps its entry.
    EXPECT_EQ(NotificationSystem::RegistrationCount<Record>(), 3u);  // the dead one stays gone

    // The lock was released: another thread gets through.
    std::promise<void> done;
    // Detached and waited for with a time limit, so a lock still held shows as a failed check,
    // where a join would hang.
    std::thread([&done] {
        NotificationSystem::Publish(Own<7>{});
        done.set_value();
    }).detach();
    EXPECT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// Gives the text of the std::invalid_argument that the call throws. Another type of exception
// passes through and fails the test, and the text for no exception contains none of the names
// looked for.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST_F(NotificationSystemTest, NullArgumentsAreRejectedByNameAndChangeNothing) {
    using Record = Own<8>;
    using P = CountingProbe<Record>;
    NotificationSystem::Subscribe(Make<P>("Only"));

    // The cast gives the null pointer a type, from which the template learns the subscriber class;
    // a bare nullptr has none to offer.
    EXPECT_THAT(MessageOf([] { NotificationSystem::Subscribe(static_cast<P*>(nullptr)); }),
                ::testing::HasSubstr("subscriber"));
    EXPECT_THAT(MessageOf([] { NotificationSystem::Publish(static_cast<const Record*>(nullptr)); }),
                ::testing::HasSubstr("message"));
    EXPECT_EQ(NotificationSystem::RegistrationCount<Record>(), 1u);
    EXPECT_TRUE(journal.empty());
}

// ---- what a class offers ----

struct Inherited final {};
struct Added final {};

class BaseHandler : public Engine::Component, public Tarvo::Handles<Inherited> {
public:
    std::vector<std::string>* journal = nullptr;
    void HandleEvent(const Inherited&) { journal->push_back(Name() + ":Inherited"); }
};
class PlainDerived : public BaseHandler {};
// Its own HandledEvents hides the inherited list, so Inherited has to be named again beside Added.
// In the same way, declaring a HandleEvent hides those of the base, and the using line brings them
// back; without it an Inherited record would find no overload.
class ExtendedDerived : public BaseHandler {
public:
    using HandledEvents = Tarvo::EventList<Inherited, Added>;
    using BaseHandler::HandleEvent;
    void HandleEvent(const Added&) { journal->push_back(Name() + ":Added"); }
};
class Silent : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
};

TEST_F(NotificationSystemTest, InheritedHandlersCountAsTheClassesOwn) {
    NotificationSystem::Subscribe(Make<PlainDerived>("Plain"));
    NotificationSystem::Subscribe(Make<ExtendedDerived>("Extended"));
    NotificationSystem::Subscribe(Make<Silent>("Silent"));  // handles nothing: registers nothing

    NotificationSystem::Publish(Inherited{});
    NotificationSystem::Publish(Added{});
    // Extended subscribed after Plain, so it is called first for Inherited. Plain does not list
    // Added and gets nothing for it.
    EXPECT_EQ(journal, (std::vector<std::string>{"Extended:Inherited", "Plain:Inherited",
                                                 "Extended:Added"}));
}

TEST_F(NotificationSystemTest, HandlerResultGoesToTheResultCallback) {
    using Record = Own<9>;
    struct Answering : Engine::Component, Tarvo::Handles<Record> {
        std::vector<std::string>* journal = nullptr;
        int HandleEvent(const Record&) { return 42; }
    };
    // The callback is shared by the whole process and the new one refers to a local vector. It is
    // put back before the checks, because a failing ASSERT leaves the test at once.
    auto restore = NotificationSystem::HandlerResultProcessing;
    std::vector<std::pair<Engine::Object*, int>> results;
    NotificationSystem::HandlerResultProcessing = [&](Engine::Object& s, const std::any& r) {
        // any_cast throws unless the value is exactly an int, so this also checks that the
        // handler's result type is kept.
        results.emplace_back(&s, std::any_cast<int>(r));
    };
    Answering& answering = Make<Answering>("Answering");
    NotificationSystem::Subscribe(answering);
    NotificationSystem::Publish(Record{});
    NotificationSystem::HandlerResultProcessing = restore;

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, &answering);
    EXPECT_EQ(results[0].second, 42);
}

}  // namespace
