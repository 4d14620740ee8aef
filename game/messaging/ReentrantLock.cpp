#include "game/messaging/ReentrantLock.h"

#include <chrono>
#include <thread>

namespace Tarvo {

namespace {

// Brief holds are the rule: a few yields usually see the lock free without a sleep.
constexpr int kSpins = 64;
// The holder leaves with a plain store followed by a load of the sleeper count, and the two may
// be reordered; a sleeper that misses its wake-up that way finds the lock free at its next look.
constexpr std::chrono::milliseconds kRecheck{1};

}  // namespace

void ReentrantLock::WaitAndTake(const void* self) {
    for (int i = 0; i < kSpins; ++i) {
        std::this_thread::yield();
        if (TryTake(self)) return;
    }
    std::unique_lock sleep(m_sleepMutex);
    m_sleepers.fetch_add(1);
    while (!TryTake(self)) m_wake.wait_for(sleep, kRecheck);
    m_sleepers.fetch_sub(1);
}

void ReentrantLock::WakeOne() {
    // Taking the mutex orders this wake-up after a sleeper's last look at the lock.
    { std::lock_guard sync(m_sleepMutex); }
    m_wake.notify_one();
}

}  // namespace Tarvo
