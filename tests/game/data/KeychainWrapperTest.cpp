/*
 * Checks that storing a value reports failure and that reading it back finds nothing.
 */
#include "game/data/KeychainWrapper.h"

#include <gtest/gtest.h>

namespace {

TEST(KeychainWrapperTest, StoresNothingAndSaysSo) {
    EXPECT_FALSE(Tarvo::KeychainWrapper::SetValue("profile text", "save"));
    EXPECT_EQ(Tarvo::KeychainWrapper::GetValue("save"), std::nullopt);
}

}  // namespace
