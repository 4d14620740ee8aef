// Many level attempts in one process, as a long simulator run makes them: once warmed up, the
// heap, resident memory, live objects, bus registrations and open files stay where they were,
// and nothing is logged as an error. TARVO_SOAK_ATTEMPTS sets the number of attempts.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>


#include "GameScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/audio/AudioDB.h"
#include "game/messaging/AudioMuteEvent.h"
#include "game/messaging/DestroyLineEvent.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/DialogPopupEvent.h"
#include "game/messaging/DisplayAdEvent.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/KillEvent.h"
#include "game/messaging/NotificationSystem.h"
#include "game/messaging/RateUsPopupEvent.h"
#include "game/messaging/SelectSkinEvent.h"
#include "game/messaging/SkippableAdCompleteEvent.h"
#include "game/messaging/VibrationMuteEvent.h"
#include "game/messaging/VideoAdCompleteEvent.h"
#include "game/messaging/VideoAdDisplayEvent.h"
#include "game/messaging/WatchAdEvent.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps the count; GCC ships no header declaring it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Tarvo::LevelRunner;
using Tarvo::NotificationSystem;

constexpr int kDefaultAttempts = 5000;
// A tenth of the attempts warms up: line pools, caches and the allocator's arenas fill.
constexpr int kWarmUpShare = 10;
// What a flat process may still drift by: a few allocator chunks and pages.
constexpr size_t kHeapSlack = 16 * 1024;
constexpr size_t kResidentSlack = 1024 * 1024;

int Attempts() {
    const char* text = std::getenv("TARVO_SOAK_ATTEMPTS");
    return text && *text ? std::stoi(text) : kDefaultAttempts;
}

size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;  // large blocks are mapped apart
#endif
}

size_t ResidentBytes() {
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}

size_t OpenFiles() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return size_t(std::distance(begin(fds), end(fds)));
}

template <class... Records>
size_t RegistrationsOf() {
    return (NotificationSystem::RegistrationCount<Records>().value_or(0) + ...);
}

// Every record type of the game, dead registrations not yet dropped included.
size_t Registrations() {
    using namespace Tarvo;
    return RegistrationsOf<AudioMuteEvent, DestroyLineEvent, DestroyableCountUpdateEvent,
                           DialogPopupEvent, DisplayAdEvent, EndLevelEvent, KillEvent,
                           RateUsPopupEvent, SelectSkinEvent, SkippableAdCompleteEvent,
                           VibrationMuteEvent, VideoAdCompleteEvent, VideoAdDisplayEvent,
                           WatchAdEvent>();
}

// Clips decode at their first play, so a sound that the warm-up happened not to play (the
// level-won one when no warm-up attempt won) would grow the heap later; decode them all now.
void DecodeEverySound() {
    for (const auto& catalogue : Tarvo::AudioDB::Catalogues())
        for (const auto& entry : catalogue->m_entries)
            for (const auto& clip : entry.m_clipList)
                if (clip) clip->Buffer();
}

struct Figures {
    size_t heap;
    size_t resident;
    size_t objects;
    size_t registrations;
    size_t openFiles;
};

class SoakTest : public GameScene {
protected:
    // Each frame's log lines are counted and let go, so the capture itself does not grow.
    LevelRunner::FrameStep CountingFrames() {
        return [this] {
            Step();
            errors += log->Count(Engine::LogLevel::Error);
            if (errors > 0 && firstError.empty())
                for (const auto& line : log->Lines())
                    if (line.level == Engine::LogLevel::Error) firstError = line.message;
            log->Clear();
            return true;
        };
    }

    // Taken on a freshly loaded game scene, so every figure compares the same moment.
    Figures Measure() {
        Load();
        Step();
        log->Clear();
        return {HeapInUse(), ResidentBytes(), Engine::Object::LiveCount(), Registrations(),
                OpenFiles()};
    }

    int errors = 0;
    std::string firstError;
};

TEST_F(SoakTest, ManyAttemptsStayFlatAfterWarmUp) {
    const int attempts = Attempts();
    const int warmUp = attempts / kWarmUpShare;
    Tarvo::IdleBot bot;
    LevelRunner runner(CountingFrames(), bot);
    ASSERT_EQ(runner.Run(warmUp), LevelRunner::Outcome::Played);
    DecodeEverySound();
    const Figures before = Measure();
    ASSERT_EQ(runner.Run(attempts - warmUp), LevelRunner::Outcome::Played);
    const Figures after = Measure();

    std::printf("soak: %d attempts, figures after %d and after all of them:\n", attempts, warmUp);
    std::printf("  heap in use %zu -> %zu bytes\n  resident %zu -> %zu KiB\n", before.heap,
                after.heap, before.resident / 1024, after.resident / 1024);
    std::printf("  objects %zu -> %zu\n  bus registrations %zu -> %zu\n  open files %zu -> %zu\n",
                before.objects, after.objects, before.registrations, after.registrations,
                before.openFiles, after.openFiles);

    EXPECT_EQ(errors, 0) << firstError;
    EXPECT_LE(after.heap, before.heap + kHeapSlack);
#if !defined(__SANITIZE_ADDRESS__)
    // Under ASan freed memory waits in quarantine, so resident memory says nothing there.
    EXPECT_LE(after.resident, before.resident + kResidentSlack);
#endif
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_LE(after.registrations, 2 * before.registrations);  // dead ones wait to be dropped
    EXPECT_EQ(after.openFiles, before.openFiles);
}

}  // namespace
