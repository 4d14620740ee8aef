/*
 * Checks how reports of pausing and resuming reach the components that listen for them. Report
 * only queues a change; the next frame delivers it to the listeners in the order in which they
 * began to listen, ahead of that frame's updates. The tests write each delivery to the journal and
 * cover repeated reports, destroyed and throwing listeners, and one added during delivery.
 */
#include "engine/platform/ApplicationPause.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "support/CallbackRecorder.h"
#include "support/EngineTest.h"

using Engine::ApplicationPause;
using Engine::GameObject;

namespace {

class ApplicationPauseTest : public EngineTest {
protected:
    CallbackRecorder& Listener(const std::string& name) {
        CallbackRecorder& c = GameObject::Create(name).AddComponent<CallbackRecorder>();
        // The name is captured by value because the callback outlives this call. Listening is tied
        // to the component, so destroying its object ends it.
        ApplicationPause::Listen(c, [this, name](bool paused) {
            journal.push_back(name + (paused ? ".pause" : ".resume"));
        });
        return c;
    }
};

TEST_F(ApplicationPauseTest, ChangesArriveAtTheNextFrameInListeningOrderAndRepeatsAreDropped) {
    Listener("A");
    Listener("B");
    ApplicationPause::Report(true);
    EXPECT_TRUE(journal.empty()) << "queued until the frame's platform step";
    // The state follows what was delivered, not what was reported.
    EXPECT_FALSE(ApplicationPause::IsPaused());

    journal.clear();
    Step();
    EXPECT_TRUE(ApplicationPause::IsPaused());
    // Delivered before any Update of the frame.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "A.pause");
    EXPECT_EQ(journal[1], "B.pause");

    // Picks out the pause and resume lines, so that anything else in the journal does not count.
    const auto changes = [this] {
        std::vector<std::string> seen;
        for (const std::string& line : journal)
            if (line.ends_with(".pause") || line.ends_with(".resume")) seen.push_back(line);
        return seen;
    };
    journal.clear();
    // Of these three reports only the first false differs from the state before it, so a single
    // resume comes through.
    ApplicationPause::Report(true);  // already paused
    ApplicationPause::Report(false);
    ApplicationPause::Report(false);
    Step();
    EXPECT_EQ(changes(), (std::vector<std::string>{"A.resume", "B.resume"}));
    EXPECT_FALSE(ApplicationPause::IsPaused());

    journal.clear();
    ApplicationPause::Report(false);  // a resume without a pause is no change
    Step();
    EXPECT_TRUE(changes().empty());
}

TEST_F(ApplicationPauseTest, DestroyedListenersAreDroppedAndAThrowingOneSpoilsNothing) {
    CallbackRecorder& gone = Listener("Gone");
    Listener("Kept");
    CallbackRecorder& thrower = GameObject::Create("Thrower").AddComponent<CallbackRecorder>();
    // Sits between Kept and Last, so Last is reached only if delivery goes on after the throw.
    ApplicationPause::Listen(thrower, [](bool) { throw std::runtime_error("listener failed"); });
    Listener("Last");
    Engine::Destroy(gone.gameObject());
    // Destroy takes effect at the end of a frame; this one removes Gone before the pause is
    // reported.
    Step();

    journal.clear();
    ApplicationPause::Report(true);
    Step();
    std::vector<std::string> pauses;
    for (const std::string& line : journal)
        if (line.ends_with(".pause")) pauses.push_back(line);
    EXPECT_EQ(pauses, (std::vector<std::string>{"Kept.pause", "Last.pause"}));
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "OnApplicationPause of 'Thrower'"), 1);
}

TEST_F(ApplicationPauseTest, AListenerAddedDuringDeliveryWaitsForTheNextChange) {
    CallbackRecorder& host = GameObject::Create("Host").AddComponent<CallbackRecorder>();
    ApplicationPause::Listen(host, [this, &host](bool paused) {
        journal.push_back(paused ? "Host.pause" : "Host.resume");
        // Only a pause adds Late, so there is just one. It misses the pause under way and hears
        // the resume first.
        if (paused) Listener("Late");
    });
    ApplicationPause::Report(true);
    Step();
    ApplicationPause::Report(false);
    Step();
    std::vector<std::string> changes;
    for (const std::string& line : journal)
        if (line.ends_with(".pause") || line.ends_with(".resume")) changes.push_back(line);
    EXPECT_EQ(changes, (std::vector<std::string>{"Host.pause", "Host.resume", "Late.resume"}));
}

}  // namespace
