/*
 * Maps locale strings to the game's languages, first from a table of literal locales and then
 * through the application's setting. FromLocale takes the string directly, so the table needs no
 * engine; Current gets its string from Application.
 */
#include "game/localisation/DeviceLanguage.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "support/EngineTest.h"

namespace {

using Tarvo::DeviceLanguage;
using Tarvo::SystemLanguage;
using enum Tarvo::SystemLanguage;

// A script outranks a region: zh_Hans_HK is simplified although zh_HK is traditional. Case and the
// separator, '-' or '_', don't matter, and \"iw\" and \"in\" are the older codes for Hebrew and
// Indonesian. Full language names match only as the whole string, so \"French\" is known but
// \"english_US\" is not.
TEST(DeviceLanguageTest, LocalesMapByLanguageCodeAndChineseByScriptOrRegion) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en", English},
        {"en_GB", English},
        {"fr", French},
        {"fr_CA.UTF-8", French},
        {"de_AT@euro", German},
        {"pt_BR", Portuguese},
        {"pt-PT", Portuguese},
        {"es_419", Spanish},
        {"ar_EG", Arabic},
        {"he_IL", Hebrew},
        {"iw", Hebrew},
        {"in_ID", Indonesian},
        {"ja_JP", Japanese},
        {"ru", Russian},
        {"tr_TR", Turkish},
        {"zh", Chinese},
        {"zh_CN", ChineseSimplified},
        {"zh_SG", ChineseSimplified},
        {"zh-Hans", ChineseSimplified},
        {"zh_Hans_HK", ChineseSimplified},
        {"ZH_cn", ChineseSimplified},
        {"zh_TW", ChineseTraditional},
        {"zh_HK", ChineseTraditional},
        {"zh-Hant", ChineseTraditional},
        {"zh_Hant_CN", ChineseTraditional},
        {"nb_NO", Norwegian},
        {"nn", Norwegian},
        {"no", Norwegian},
        {"sr_RS@latin", SerboCroatian},
        {"hr", SerboCroatian},
        {"bs_BA", SerboCroatian},
        {"French", French},
        {"chinesetraditional", ChineseTraditional},
        {"", Unknown},
        {"C", Unknown},
        {"xx_YY", Unknown},
        {"english_US", Unknown},
        {"_", Unknown},
    };
    // The quotes in the message keep the empty locale visible.
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(DeviceLanguage::FromLocale(locale), expected) << '"' << locale << '"';
}

TEST_F(EngineTest, TheDeviceLanguageIsTheApplicationsLocale) {
    Engine::Application::SetSystemLanguage("zh_TW");
    EXPECT_EQ(DeviceLanguage::Current(), ChineseTraditional);
}

}  // namespace
