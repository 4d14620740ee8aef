#include "engine/platform/FramePresentation.h"

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using Engine::FramePresentation;

using FramePresentationTest = EngineTest;

TEST_F(FramePresentationTest, CallsRunOnceInTheirOrderAfterTheNextFrameAndLaterOnesWait) {
    FramePresentation::AfterNextPresent([this] {
        journal.push_back("first");
        // Asked for while the frame's calls run: it waits for the next one.
        FramePresentation::AfterNextPresent([this] { journal.push_back("again"); });
    });
    FramePresentation::AfterNextPresent([this] { journal.push_back("second"); });
    EXPECT_TRUE(FramePresentation::Waiting());
    Step();  // a headless frame is presented when it ends
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(FramePresentation::Waiting());
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "again"}));
    EXPECT_FALSE(FramePresentation::Waiting());
}

}  // namespace
