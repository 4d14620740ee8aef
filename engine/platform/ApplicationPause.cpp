/*
 * Turns queued pause reports into listener calls. `Report` only appends; the stage hook that
 * `PauseState` installs when constructed drains the queue, updates `paused` and then calls the
 * listeners, so `IsPaused` already gives the new state inside a callback.
 */
#include "engine/platform/ApplicationPause.h"

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {
namespace {

struct Listener {
    Ref<Component> owner;
    std::function<void(bool)> onPause;
};

// One per engine; hooks itself into the frame the first time pauses are used.
class PauseState {
public:
    PauseState() {
        Runtime::Current().AddStageHook(FrameStage::PlatformMessages, [this] { Deliver(); });
    }

    std::vector<bool> queue;
    std::vector<Listener> listeners;
    bool paused = false;

private:
    void Deliver() {
        // Taking the whole queue first lets a callback call `Report` without changing the vector
        // being walked.
        std::vector<bool> reports = std::exchange(queue, {});
        for (bool report : reports) {
            // From the unpaused state, the reports true, true, false reach listeners as true, then
            // false.
            if (report == paused) continue;
            paused = report;
            std::erase_if(listeners, [](const Listener& l) { return !l.owner; });
            // A listener may add listeners; those wait for the next change.
            const size_t count = listeners.size();
            for (size_t i = 0; i < count; ++i) {
                Component* owner = listeners[i].owner.Get();
                // An earlier callback in this loop may have destroyed this owner since the sweep
                // above.
                if (!owner) continue;
                // A copy, because a callback that calls `Listen` may reallocate `listeners` and
                // destroy the stored function while it runs.
                const std::function<void(bool)> call = listeners[i].onPause;
                SafeCall(owner->gameObject(), "OnApplicationPause", [&] { call(report); });
            }
        }
    }
};

PauseState& State() {
    return Runtime::Current().Extension<PauseState>();
}

}  // namespace

void ApplicationPause::Report(bool paused) {
    State().queue.push_back(paused);
}

void ApplicationPause::Listen(Component& listener, std::function<void(bool paused)> onPause) {
    State().listeners.push_back({Ref<Component>(&listener), std::move(onPause)});
}

bool ApplicationPause::IsPaused() {
    return State().paused;
}

}  // namespace Engine
