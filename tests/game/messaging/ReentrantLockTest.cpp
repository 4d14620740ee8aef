#include "game/messaging/ReentrantLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using Tarvo::ReentrantLock;

namespace {

using namespace std::chrono_literals;

// The holder takes it three times; another thread gets in only after the third release, and
// by then has waited long enough to be asleep, so it must also be woken.
TEST(ReentrantLockTest, OtherThreadsWaitForTheHoldersLastRelease) {
    ReentrantLock lock;
    lock.lock();
    lock.lock();
    lock.lock();
    EXPECT_EQ(lock.Depth(), 3u);

    std::atomic<bool> entered = false;
    std::promise<bool> otherSawItsOwn;
    std::thread other([&] {
        lock.lock();
        entered = true;
        otherSawItsOwn.set_value(lock.HeldByThisThread() && lock.Depth() == 1);
        lock.unlock();
    });

    lock.unlock();
    lock.unlock();
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(entered);
    EXPECT_TRUE(lock.HeldByThisThread());
    EXPECT_EQ(lock.Depth(), 1u);

    lock.unlock();
    EXPECT_FALSE(lock.HeldByThisThread());
    auto result = otherSawItsOwn.get_future();
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(result.get());
    other.join();
    EXPECT_TRUE(entered);
}

// A plain counter only comes out right if no two threads are ever inside at once. Holders
// sometimes yield while inside, so waiters run out of spins and sleep; a lost wake-up hangs.
TEST(ReentrantLockTest, ExcludesOtherThreadsUnderContention) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    ReentrantLock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock.lock();
                lock.lock();
                const long seen = counter;
                if (i % 32 == 0) std::this_thread::yield();
                counter = seen + 1;
                lock.unlock();
                lock.unlock();
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(counter, long{kThreads} * kRounds);
}

}  // namespace
