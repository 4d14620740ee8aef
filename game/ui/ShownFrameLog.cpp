/*
 * Keeps two marks per runtime and turns them into log lines once the next frame has been
 * presented. A tap stores its time, and the following level load consumes it.
 */
#include "game/ui/ShownFrameLog.h"

#include <chrono>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FramePresentation.h"

namespace Tarvo {
namespace {

using Clock = std::chrono::steady_clock;

struct Marks {
    bool menuShown = false;
    std::optional<Clock::time_point> restartTap;
};

Marks& State() {
    return Engine::Runtime::Current().Extension<Marks>();
}

}  // namespace

void ShownFrameLog::RestartTapped() {
    State().restartTap = Clock::now();
}

void ShownFrameLog::LevelLoaded() {
    Marks& marks = State();
    // After the first load, one without a tap before it logs nothing.
    if (marks.menuShown && !marks.restartTap) return;
    const bool menu = !marks.menuShown;
    marks.menuShown = true;
    const std::optional<Clock::time_point> tap = marks.restartTap;
    // The callback holds its own copy, so the mark can be cleared at once: a later load cannot
    // count the same tap again.
    marks.restartTap.reset();
    Engine::FramePresentation::AfterNextPresent([menu, tap] {
        // The start-up's game scene always waits in its menu: nothing starts it by itself yet.
        if (menu) Engine::Log::Debug(kMenuShown);
        if (tap)
            Engine::Log::Debug(
                fmt::format("{}{:.1f}{}", kRetryShown,
                            std::chrono::duration<double, std::milli>(Clock::now() - *tap).count(),
                            kRetryUnit));
    });
}

}  // namespace Tarvo
