/*
 * Checks which keys AttributionService::Connect accepts and what it remembers of them. A
 * parameterized suite tries well-formed and malformed keys and looks at the return value, the
 * connection count, the remembered key and the log together. The remaining tests cover repeated
 * connections and the reset that comes with a new Engine::Runtime.
 */
#include "engine/platform/AttributionService.h"

#include <string>

#include "support/EngineTest.h"

using Engine::AttributionService;

namespace {

class AttributionServiceTest : public EngineTest {};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct KeyCase {
    const char* name;
    std::string key;
    bool accepted;
};

class AttributionKeyTest : public AttributionServiceTest,
                           public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AttributionKeyTest, OnlyThirtyTwoUpperCaseLettersAndDigitsConnect) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(AttributionService::Connect(c.key), c.accepted);
    EXPECT_EQ(AttributionService::ConnectCount(), c.accepted ? 1 : 0);
    EXPECT_EQ(AttributionService::ConnectedWith(c.key), c.accepted);
    EXPECT_EQ(log->Count(Engine::LogLevel::Warning, "connection refused"), c.accepted ? 0 : 1);
    // With an empty key there is no text to look for in the log.
    if (!c.key.empty()) {
        EXPECT_FALSE(log->Contains(c.key)) << "the key is never logged";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attribution, AttributionKeyTest,
    ::testing::Values(KeyCase{"WellFormed", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", true},
                      KeyCase{"Empty", "", false},
                      KeyCase{"ThirtyOne", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", false},
                      KeyCase{"ThirtyThree", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", false},
                      KeyCase{"LowerCase", "abcdefghijklmnopqrstuvwxyz012345", false},
                      KeyCase{"Punctuation", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributionServiceTest, RecordsEveryConnectionAndTheLastKeyUsed) {
    const std::string first(32, 'A'), second(32, '7');
    AttributionService::Connect(first);
    AttributionService::Connect(second);
    // A refused key changes nothing: the count stays at 2 and the second key is still the
    // remembered one.
    EXPECT_FALSE(AttributionService::Connect("short"));
    EXPECT_EQ(AttributionService::ConnectCount(), 2);
    EXPECT_TRUE(AttributionService::ConnectedWith(second));
    EXPECT_FALSE(AttributionService::ConnectedWith(first));
}

TEST(AttributionServiceLifetimeTest, EachEngineStartsWithNoConnection) {
    {
        Engine::Runtime runtime;
        AttributionService::Connect(std::string(32, 'K'));
        EXPECT_EQ(AttributionService::ConnectCount(), 1);
    }
    // Built after the first runtime has ended, so a count or key kept beyond its engine would show
    // here.
    Engine::Runtime runtime;
    EXPECT_EQ(AttributionService::ConnectCount(), 0);
    EXPECT_FALSE(AttributionService::ConnectedWith(std::string(32, 'K')));
}

}  // namespace
