#include "game/messaging/ReentrantLock.h"

#include <thread>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Tarvo {

namespace {

// Holds are brief as a rule: a few yields usually see the lock free without a sleep.
constexpr int kSpins = 64;

#if defined(__linux__)
bool RegisterForcedBarriers() {
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}

// A full memory barrier on every running thread of the process: the holder's release store
// and its look at the sleepers then cannot pass this thread's count and its look at the owner.
void ForceBarrierOnAllThreads() {
    [[maybe_unused]] const long result =
        syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
    assert(result == 0);
}
#else
bool RegisterForcedBarriers() {
    return false;
}
void ForceBarrierOnAllThreads() {}
#endif

}  // namespace

const bool ReentrantLock::s_sleepersForceBarrier = RegisterForcedBarriers();

void ReentrantLock::WaitAndTake(const void* self) {
    for (int i = 0; i < kSpins; ++i) {
        std::this_thread::yield();
        if (TryTake(self)) return;
    }
    std::unique_lock sleep(m_sleepMutex);
    m_sleepers.fetch_add(1);
    if (s_sleepersForceBarrier) ForceBarrierOnAllThreads();
    while (!TryTake(self)) m_wake.wait(sleep);
    m_sleepers.fetch_sub(1);
}

void ReentrantLock::WakeOne() {
    // Taking the mutex orders this wake-up after a sleeper's last look at the lock.
    { std::lock_guard sync(m_sleepMutex); }
    m_wake.notify_one();
}

}  // namespace Tarvo
