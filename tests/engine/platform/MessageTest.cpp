/*
 * Checks that Application::SendMessage queues a message by object and method name and delivers it
 * at the start of the next frame, before Update. A Receiver component writes down each delivery
 * and update in order, so the tests compare whole call lists instead of single flags. They also
 * cover which object is chosen when names repeat, what happens to messages without a receiver, and
 * sending during delivery.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "support/EngineTest.h"

namespace {

using Engine::Application;
using Engine::GameObject;

// Notes "<object>.<method>(<argument>)@<frame>" and the thread each message ran on.
class Receiver : public Engine::Component {
public:
    // Gives the engine the names a message may use. A name not listed here, such as "OnQuestion",
    // finds no method and the message is dropped.
    template <class V>
    static void Messages(V& v) {
        v("OnAnswer", &Receiver::OnAnswer);
        v("Fail", &Receiver::Fail);
    }

    void OnAnswer(const std::string& text) {
        calls.push_back(Name() + ".OnAnswer(" + text + ")@" +
                        std::to_string(Engine::Time::FrameCount()));
        threads.push_back(std::this_thread::get_id());
        // Runs after the call is noted, so the callback already sees this delivery in calls.
        if (onAnswer) onAnswer();
    }
    void Fail(const std::string&) { throw std::runtime_error("refused"); }
    void Update() override { calls.push_back(Name() + ".Update"); }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::function<void()> onAnswer;
};

using MessageTest = EngineTest;

TEST_F(MessageTest, DeliveredAtTheStartOfTheNextFrameInOrderFromAnyThread) {
    auto& receiver = GameObject::Create("(receiver)").AddComponent<Receiver>();
    Step();
    // Drops the Update of frame 1; the deliveries below are therefore marked @2.
    receiver.calls.clear();
    std::thread sender([] {
        Application::SendMessage("(receiver)", "OnAnswer", "1");
        Application::SendMessage("(receiver)", "OnAnswer", "2");
    });
    // Joined before the next Step, so both messages are queued by then and their order is settled.
    sender.join();
    EXPECT_TRUE(receiver.calls.empty());
    Step();
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"(receiver).OnAnswer(1)@2", "(receiver).OnAnswer(2)@2",
                                        "(receiver).Update"}));
    EXPECT_EQ(receiver.threads,
              (std::vector{std::this_thread::get_id(), std::this_thread::get_id()}));
}

TEST_F(MessageTest, GoesToEveryComponentOfTheFirstActiveObjectOfThatName) {
    auto& hidden = GameObject::Create("Target").AddComponent<Receiver>();
    // Created first under the same name, but inactive, so the search must pass over it.
    hidden.gameObject().SetActive(false);
    GameObject& target = GameObject::Create("Target");
    auto& first = target.AddComponent<Receiver>();
    auto& second = target.AddComponent<Receiver>();
    second.SetEnabled(false);  // disabled components receive messages too
    Application::SendMessage("Target", "Fail", "");
    Application::SendMessage("Target", "OnAnswer", "x");
    Step();
    EXPECT_TRUE(hidden.calls.empty());
    // Only the front is compared, because this enabled component also notes its Update; the
    // disabled one below has the message alone.
    EXPECT_EQ(first.calls.front(), "Target.OnAnswer(x)@1");
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Target.OnAnswer(x)@1"}));
    // One failing receiver is logged and the message goes on to the others.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "refused"), 2);
}

TEST_F(MessageTest, AMissingObjectOrMethodIsLoggedAndDropped) {
    auto& receiver = GameObject::Create("Target").AddComponent<Receiver>();
    GameObject::Create("Plain");
    Application::SendMessage("Nobody", "OnAnswer", "x");
    Application::SendMessage("Target", "OnQuestion", "x");
    Application::SendMessage("Plain", "OnAnswer", "x");
    Step();
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "Message OnAnswer to 'Nobody' dropped"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "Message OnQuestion to 'Target' dropped"), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "Message OnAnswer to 'Plain' dropped"), 1);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Target.Update"}));
    // A second frame shows that dropped messages are not tried again: the count stays at three.
    Step();
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning), 3);
}

TEST_F(MessageTest, AMessageSentWhileDeliveringWaitsForTheNextFrame) {
    auto& receiver = GameObject::Create("Target").AddComponent<Receiver>();
    receiver.onAnswer = [&] {
        // Keeps the exchange finite. At the first delivery calls holds one entry and a message is
        // sent; at the second it holds three, counting the Update between them, and none is.
        if (receiver.calls.size() == 1) Application::SendMessage("Target", "OnAnswer", "again");
    };
    Application::SendMessage("Target", "OnAnswer", "first");
    Step(2);
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"Target.OnAnswer(first)@1", "Target.Update",
                                        "Target.OnAnswer(again)@2", "Target.Update"}));
}

}  // namespace
