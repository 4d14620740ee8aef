#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class Component;
struct TimeState;

/// The one queue of delayed calls. Calls run at step 7 of the frame, ordered by due time and,
/// at equal due time, by the order in which they were scheduled. A call whose component has
/// been removed is dropped; a disabled component or inactive object still gets its call.
class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : m_time(time) {}

    /// The scheduler of the running engine.
    static Scheduler& Current();

    /// Queues `call` to run `seconds` of scaled time from now; negative counts as 0.
    void Schedule(Ref<Component> owner, std::function<void()> call, float seconds,
                  std::string_view name);

    /// Runs, in order, every call due by the current clock that was queued before this pass
    /// began; calls queued by them wait for the next frame.
    void RunDue();

    /// Drops every pending call of `owner` (all of them if `name` is empty, else those so named).
    void Cancel(const Component& owner, std::string_view name = {});
    /// Whether `owner` has a pending call (named `name`, if given).
    bool IsPending(const Component& owner, std::string_view name = {}) const;
    size_t PendingCount() const { return m_calls.size(); }

private:
    struct Call {
        double due;
        uint64_t sequence;
        Ref<Component> owner;
        std::function<void()> run;
        std::string name;
    };
    static bool Later(const Call& a, const Call& b);

    const TimeState& m_time;
    std::vector<Call> m_calls;  // a min-heap on (due, sequence)
    uint64_t m_nextSequence = 0;
};

}  // namespace Engine
