/*
 * Tests how SDKPayload turns the text sent by the SDK into a video status, a gift or an integer.
 * The video reading is strict: whatever does not clearly read as 1 is a failure, so malformed text
 * cannot earn a reward. The gift reading is lenient about single fields but drops a payload that
 * is not a JSON object. Both accept numbers written as strings.
 */
#include "game/ads/SDKPayload.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tarvo::CallBackStatus;
using Tarvo::SDKPayload;

TEST(SDKPayloadTest, OnlyAVideoResultThatReadsAsTheIntegerOneEarnsTheReward) {
    // Some rows guard against particular shortcuts. 4294967297 would become 1 if it were cut to 32
    // bits, so the range must be checked first. The padded row exceeds kMaxBytes and the last row
    // nests 40 arrays; both fail although their videoResult is 1.
    const struct {
        std::string payload;
        CallBackStatus expected;
    } cases[] = {
        {R"({"videoResult":1})", CallBackStatus::SUCCEED},
        {R"({"videoResult":"1"})", CallBackStatus::SUCCEED},
        {R"({"videoResult":" +1 "})", CallBackStatus::SUCCEED},
        {R"({"other":true,"videoResult":1})", CallBackStatus::SUCCEED},
        {R"({"videoResult":0})", CallBackStatus::FAILURE},
        {R"({"videoResult":2})", CallBackStatus::FAILURE},
        {R"({"videoResult":-1})", CallBackStatus::FAILURE},
        {R"({"videoResult":1.0})", CallBackStatus::FAILURE},
        {R"({"videoResult":"1.0"})", CallBackStatus::FAILURE},
        {R"({"videoResult":true})", CallBackStatus::FAILURE},
        {R"({"videoResult":null})", CallBackStatus::FAILURE},
        {R"({"videoResult":[1]})", CallBackStatus::FAILURE},
        {R"({"videoResult":4294967297})", CallBackStatus::FAILURE},  // 2^32 + 1
        {R"({"videoResult":1e400})", CallBackStatus::FAILURE},
        {R"({})", CallBackStatus::FAILURE},
        {R"([{"videoResult":1}])", CallBackStatus::FAILURE},
        {"1", CallBackStatus::FAILURE},
        {"not json", CallBackStatus::FAILURE},
        {"", CallBackStatus::FAILURE},
        {R"({"videoResult":1)", CallBackStatus::FAILURE},
        {R"({"videoResult":1,"pad":")" + std::string(SDKPayload::kMaxBytes, 'x') + "\"}",
         CallBackStatus::FAILURE},
        {std::string(100000, '[') + std::string(100000, ']'), CallBackStatus::FAILURE},
        {R"({"videoResult":1,"deep":)" + std::string(40, '[') + std::string(40, ']') + "}",
         CallBackStatus::FAILURE},
    };
    // Only the first 60 characters are printed on failure, since some payloads are very long.
    for (const auto& c : cases)
        EXPECT_EQ(SDKPayload::VideoResult(c.payload), c.expected) << c.payload.substr(0, 60);
}

TEST(SDKPayloadTest, AGiftTakesWhatItHasAndOnlyAnObjectIsAGift) {
    auto onlyMsg = SDKPayload::GiftInfo(R"({"msg":"x"})");
    ASSERT_TRUE(onlyMsg);
    EXPECT_EQ(onlyMsg->propNumber, 0);
    EXPECT_EQ(onlyMsg->msg, "x");
    EXPECT_EQ(onlyMsg->type, "");

    // Fields convert in both directions: the string "25" becomes the number 25, and the number 7
    // becomes the text "7".
    auto full = SDKPayload::GiftInfo(R"({"propNumber":"25","msg":7,"propType":"coins"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->propNumber, 25);
    EXPECT_EQ(full->msg, "7");
    EXPECT_EQ(full->type, "coins");

    // A number that is out of range or unreadable falls back to 0 without dropping the gift, so
    // the result can be dereferenced here.
    EXPECT_EQ(SDKPayload::GiftInfo(R"({"propNumber":99999999999})")->propNumber, 0);
    EXPECT_EQ(SDKPayload::GiftInfo(R"({"propNumber":"a lot"})")->propNumber, 0);
    // A nested value is kept as its JSON text.
    EXPECT_EQ(SDKPayload::GiftInfo(R"({"msg":{"a":[1,2]}})")->msg, R"({"a":[1,2]})");
    for (const char* dropped : {"[]", "\"msg\"", "not json", "", "null"})
        EXPECT_FALSE(SDKPayload::GiftInfo(dropped)) << dropped;
}

TEST(SDKPayloadTest, IntegersReadAsTheSDKWritesThem) {
    EXPECT_EQ(SDKPayload::ParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(SDKPayload::ParseInt("\t42\n"), 42);
    // Space is accepted around the number but not inside it, and a sign needs a digit right after
    // it. 2147483648 is one above the largest 32-bit value, so it is refused rather than wrapped.
    for (const char* refused : {"", " ", "+", "-", "+-1", "2147483648", "1x", "0x10", "1 2"})
        EXPECT_FALSE(SDKPayload::ParseInt(refused)) << refused;
}

}  // namespace
