#include "game/ui/ShownFrameLog.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/EngineTest.h"

namespace {

using Tarvo::ShownFrameLog;

class ShownFrameLogTest : public EngineTest {
protected:
    // The milliseconds of the one retry line logged so far; -1 without exactly one.
    double RetryMs() {
        if (log->Count(Engine::LogLevel::Debug, ShownFrameLog::kRetryShown) != 1) return -1;
        for (const auto& line : log->Lines())
            if (line.message.starts_with(ShownFrameLog::kRetryShown) &&
                line.message.ends_with(ShownFrameLog::kRetryUnit))
                return std::strtod(
                    line.message.c_str() + std::string(ShownFrameLog::kRetryShown).size(), nullptr);
        return -1;
    }
};

TEST_F(ShownFrameLogTest, TheMenuOnceAfterStartUpAndEachRetryFromItsTapToTheFrameAfterTheLoad) {
    ShownFrameLog::LevelLoaded();
    EXPECT_EQ(log->Count(ShownFrameLog::kMenuShown), 0);  // not until the frame is shown
    Step();
    EXPECT_EQ(log->Count(Engine::LogLevel::Debug, ShownFrameLog::kMenuShown), 1);

    ShownFrameLog::LevelLoaded();  // a level after a win, or a continue: nothing timed
    Step();
    EXPECT_EQ(log->Count(ShownFrameLog::kMenuShown), 1);
    EXPECT_EQ(log->Count(ShownFrameLog::kRetryShown), 0);

    ShownFrameLog::RestartTapped();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step(3);  // the fade out: no level loaded yet
    EXPECT_EQ(log->Count(ShownFrameLog::kRetryShown), 0);
    ShownFrameLog::LevelLoaded();
    Step();
    EXPECT_GE(RetryMs(), 20);
    ShownFrameLog::LevelLoaded();
    Step();
    EXPECT_EQ(log->Count(ShownFrameLog::kRetryShown), 1);
    EXPECT_EQ(log->Count(ShownFrameLog::kMenuShown), 1);
}

}  // namespace
