#pragma once

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <mutex>

namespace Tarvo {

/// A lock that its holder may take again, made for a lock that one thread takes almost always:
/// entering costs one compare-and-swap, entering again a counter, leaving a plain store. Only a
/// thread that finds it held by another falls back to spinning, then sleeping on a mutex.
/// Lower-case names so that std::lock_guard takes it.
class ReentrantLock {
public:
    void lock() {
        const void* self = ThisThread();
        const void* owner = nullptr;
        if (m_owner.compare_exchange_strong(owner, self, std::memory_order_acquire,
                                            std::memory_order_relaxed)) [[likely]] {
            m_depth = 1;
        } else if (owner == self) {
            ++m_depth;
        } else {
            WaitAndTake(self);
            m_depth = 1;
        }
    }

    void unlock() {
        assert(HeldByThisThread() && "unlock of a lock this thread does not hold");
        if (--m_depth > 0) return;
        m_owner.store(nullptr, std::memory_order_release);
        // The look at the sleepers must not pass the store above, or a thread that has just
        // gone to sleep would miss its wake-up. Where sleepers force a barrier onto this
        // thread, keeping the compiler from moving the two is enough.
        if (s_sleepersForceBarrier)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        else
            std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_sleepers.load(std::memory_order_relaxed) > 0) WakeOne();
    }

    /// How many times the holder has taken the lock and not yet left it; for the holder only.
    unsigned Depth() const { return m_depth; }

    bool HeldByThisThread() const {
        return m_owner.load(std::memory_order_relaxed) == ThisThread();
    }

private:
    // Any address unique to the running thread serves as its id; this one costs no call.
    static const void* ThisThread() {
        static thread_local const char tag = 0;
        return &tag;
    }

    bool TryTake(const void* self) {
        const void* expected = nullptr;
        return m_owner.compare_exchange_strong(expected, self, std::memory_order_acquire,
                                               std::memory_order_relaxed);
    }

    void WaitAndTake(const void* self);
    void WakeOne();

    // Set once before main: the system lets a thread run a memory barrier on all the others.
    static const bool s_sleepersForceBarrier;

    std::atomic<const void*> m_owner{nullptr};  // the holding thread's id, null when free
    unsigned m_depth = 0;                       // read and written by the holder only
    std::atomic<int> m_sleepers{0};             // threads in WaitAndTake's sleep loop
    std::mutex m_sleepMutex;
    std::condition_variable m_wake;
};

}  // namespace Tarvo
