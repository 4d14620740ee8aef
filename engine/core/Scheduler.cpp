/*
 * Keeps delayed calls in a binary heap and runs those whose due time the scaled clock has reached.
 * Schedule stamps each call with a due time and a rising sequence number, and RunDue pops them in
 * that order. Every change to the queue must leave it a heap under Later.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"

namespace Engine {

Scheduler& Scheduler::Current() { return Runtime::Current().Calls(); }

// Reversed on purpose: the standard heap puts its greatest element first, so "later" as "less"
// brings the earliest call to the front.
bool Scheduler::Later(const Call& a, const Call& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void Scheduler::Schedule(Ref<Component> owner, std::function<void()> call, float seconds,
                         std::string_view name) {
    double due = m_time.clock + static_cast<double>(std::max(0.0f, seconds));
    m_calls.push_back({due, m_nextSequence++, owner, std::move(call), std::string(name)});
    std::push_heap(m_calls.begin(), m_calls.end(), Later);
}

void Scheduler::RunDue() {
    // Calls queued during the pass get this number or higher. Without the limit, a call that
    // requeues itself with zero delay would keep the loop running forever.
    const uint64_t passStart = m_nextSequence;
    std::vector<Call> deferred;
    while (!m_calls.empty() && m_calls.front().due <= m_time.clock) {
        std::pop_heap(m_calls.begin(), m_calls.end(), Later);
        // Taken off the heap before it runs, because the callback may itself change m_calls.
        Call call = std::move(m_calls.back());
        m_calls.pop_back();
        if (call.sequence >= passStart) {
            deferred.push_back(std::move(call));
            continue;
        }
        Component* owner = call.owner.Get();
        if (!owner) continue;
        SafeCall(owner->gameObject(), call.name.empty() ? "delayed call" : call.name, call.run);
    }
    for (Call& call : deferred) {
        m_calls.push_back(std::move(call));
        std::push_heap(m_calls.begin(), m_calls.end(), Later);
    }
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
    auto matches = [&](const Call& c) {
        return c.owner.Id() == owner.Id() && (name.empty() || c.name == name);
    };
    // Erasing breaks the heap order, so it is rebuilt.
    if (std::erase_if(m_calls, matches) > 0) std::make_heap(m_calls.begin(), m_calls.end(), Later);
}

bool Scheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) {
        return c.owner.Id() == owner.Id() && (name.empty() || c.name == name);
    });
}

}  // namespace Engine
