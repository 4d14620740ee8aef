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

bool RegisterForcedBarriers() {
#if defined(__linux__)
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

// Pairs with the barrier in unlock: the holder then sees the sleeper's count, or the sleeper
// sees the lock free. A forced barrier runs on every running thread of the process, this one
// included, so that the holder's side may do without a fence of its own.
void SleeperBarrier([[maybe_unused]] bool forced) {
#if defined(__linux__)
    if (forced) {
        [[maybe_unused]] const long result =
            syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
        assert(result == 0);
        return;
    }
#endif
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

}  // namespace

const bool ReentrantLock::s_sleepersForceBarrier = RegisterForcedBarriers();

void ReentrantLock::WaitAndTake(const void* self) {
    for (int i = 0; i < kSpins; ++i) {
        std::this_thread::yield();
        if (TryTake(self)) return;
    }
    std::unique_lock sleep(m_sleepMutex);
    m_sleepers.fetch_add(1);
    SleeperBarrier(s_sleepersForceBarrier);
    while (!TryTake(self)) m_wake.wait(sleep);
    m_sleepers.fetch_sub(1);
}

void ReentrantLock::WakeOne() {
    // Taking the mutex orders this wake-up after a sleeper's last look at the lock.
    { std::lock_guard sync(m_sleepMutex); }
    m_wake.notify_one();
}

}  // namespace Tarvo
