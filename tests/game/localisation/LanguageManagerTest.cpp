/*
 * Checks which language's texts the manager loads and what a look-up returns when a key, a file or
 * a whole language is absent. LanguageFolder supplies settings assets and XML files, and the
 * device language is set before the first look-up, because that look-up does the loading. The
 * outcomes differ by cause: a missing or entry-less file leads on to English, while a damaged or
 * unreadable one leaves an empty table that stays until another language is chosen. Tests that
 * need an unloaded manager more than once create a new Runtime.
 */
#include "game/localisation/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LanguageFolder.h"
#include "engine/platform/Application.h"
#include "game/localisation/LanguageSettings.h"
#include "support/EngineTest.h"

namespace {

using Tarvo::LanguageManager;
using enum Tarvo::SystemLanguage;

class LanguageManagerTest : public EngineTest {
protected:
    LanguageFolder folder;
};

// The device reports a language with a region, fr_FR, and the French file is chosen for it. The
// key general.yes exists in English only, so it comes back as itself.
TEST_F(LanguageManagerTest, TheDevicesLanguageHasItsTextsAndAMissingKeyShowsItself) {
    folder.AddSettings("Languages", {{"English", {{"title.level", "Level"}, {"general.yes", "Yes"}}},
                                     {"French", {{"title.level", "Niveau"}}}});
    Engine::Application::SetSystemLanguage("fr_FR");
    EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "Niveau");
    EXPECT_EQ(LanguageManager::CurrentLanguage(), French);
    // No per-key fallback to English.
    EXPECT_EQ(LanguageManager::GetStringForKey("general.yes"), "general.yes");
    // GetStringForKey alone can't tell a missing key from a text equal to its key; HasStringForKey
    // is what tells them apart.
    EXPECT_FALSE(LanguageManager::HasStringForKey("general.yes"));
    EXPECT_TRUE(LanguageManager::HasStringForKey("title.level"));
    // Keys compare exactly.
    EXPECT_EQ(LanguageManager::GetStringForKey("Title.Level"), "Title.Level");
    EXPECT_EQ(LanguageManager::GetStringForKey(""), "");
    EXPECT_FALSE(LanguageManager::HasStringForKey(""));
}

TEST_F(LanguageManagerTest, ADeviceLanguageWithoutAFileUsesEnglish) {
    folder.AddSettings("Languages", {{"English", {{"title.level", "Level"}}}});
    for (const char* device : {"fr", "xx", ""}) {
        SCOPED_TRACE(device);
        // A new Runtime for each pass, because a table loaded for one device language would answer
        // the look-ups of the next.
        Engine::Runtime engine;  // nothing loaded yet
        Engine::Application::SetSystemLanguage(device);
        EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "Level");
        EXPECT_EQ(LanguageManager::CurrentLanguage(), English);
    }
}

// An entry-less file is treated unlike a damaged one: nothing is kept from it, so a later look-up
// starts the search again.
TEST_F(LanguageManagerTest, FilesWithoutEntriesCountAsNoFileAndLookUpsTryAgain) {
    folder.AddSettings("Languages", {});
    folder.WriteFile("Languages", "French", "<Texts/>");
    folder.WriteFile("Languages", "English", "<Texts>\n</Texts>");
    Engine::Application::SetSystemLanguage("fr");
    // French is tried first and has no entries, then English, which has none either. The key is
    // returned and the manager is left on English.
    EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "title.level");
    EXPECT_EQ(LanguageManager::CurrentLanguage(), English);
    // Tried again at the next look-up: a file that appears is found (the resource cache kept
    // the old empty one, so the new text goes to a new file name).
    Engine::Application::SetSystemLanguage("de");
    // The look-up below reads the device language afresh and finds German. Had the earlier failure
    // been kept, it would return the key again.
    folder.WriteFile("Languages", "German", "<Texts><Text Key=\"title.level\">Level</Text></Texts>");
    EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "Level");
    EXPECT_EQ(LanguageManager::CurrentLanguage(), German);
}

// The assets are added as B, A, C but A is listed first, so precedence doesn't follow the order of
// creation. Tables are merged key by key: A decides "shared", yet "onlyB" is still found in B. C
// has French texts only and adds nothing here.
TEST_F(LanguageManagerTest, TheFirstListedSettingsAssetWinsAKeyThatSeveralDefine) {
    folder.AddSettings("B", {{"English", {{"shared", "from B"}, {"onlyB", "b"}}}});
    folder.AddSettings("A", {{"English", {{"shared", "from A"}, {"onlyA", "a"}}}});
    folder.AddSettings("C", {{"French", {{"shared", "from C"}}}});
    ASSERT_EQ(LanguageManager::GetLanguageSettings().size(), 3u);
    EXPECT_EQ(LanguageManager::GetLanguageSettings()[0]->Name(), "A");
    EXPECT_EQ(LanguageManager::GetStringForKey("shared"), "from A");
    EXPECT_EQ(LanguageManager::GetStringForKey("onlyA"), "a");
    EXPECT_EQ(LanguageManager::GetStringForKey("onlyB"), "b");
}

// English has title.level, yet the key itself is shown: a file that exists but can't be parsed
// doesn't lead on to English, and French stays the current language.
TEST_F(LanguageManagerTest, ADamagedFileIsReportedOnceAndItsLanguageShowsKeysWithoutEnglish) {
    const struct {
        const char* kind;
        const char* text;
    } damaged[] = {
        {"no key", "<Texts><Text>no key</Text></Texts>"},
        {"cut short", "<Texts>\n  <Text Key=\"title.level\">Niv"},
        {"not XML", "\x89\x01garbage{\"[\xff\xfe"},
    };
    for (const auto& [kind, text] : damaged) {
        SCOPED_TRACE(kind);
        Engine::Runtime engine;  // nothing loaded yet
        // Emptied for each kind of damage, since the counts below expect exactly one error per
        // pass.
        log->Clear();
        LanguageFolder languages;
        languages.AddSettings("Languages", {{"English", {{"title.level", "Level"}}}});
        languages.WriteFile("Languages", "French", text);
        Engine::Application::SetSystemLanguage("fr");
        // The second round asks the same again, so a manager that read the file at each look-up
        // would log more than one error.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "title.level");
            EXPECT_FALSE(LanguageManager::HasStringForKey("title.level"));
            EXPECT_EQ(LanguageManager::GetStringForKey(""), "");
        }
        EXPECT_EQ(LanguageManager::CurrentLanguage(), French);
        // Read once: the later look-ups answer from the empty table.
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
        // Together with the total above, this shows that the only error is the one naming the
        // French file.
        EXPECT_EQ(log->Count(Engine::LogLevel::Error, "language file 'Languages/French'"), 1);
        // Choosing a language with a good file replaces the failed one.
        LanguageManager::SetLanguage(English);
        // The failure isn't final: after SetLanguage the look-up gets its text from the English
        // file.
        EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "Level");
    }
}

// Root reads every file, so the file is unreadable only to another user.
TEST_F(LanguageManagerTest, AFileThatCannotBeOpenedIsReportedOnceAndShowsKeys) {
    folder.AddSettings("Languages", {{"English", {{"title.level", "Level"}}}});
    const std::filesystem::path file = Engine::Resources::Root() / "Languages" / "English.xml";
    // Permissions are removed only after AddSettings has written the file. Opening it right
    // afterwards tells whether the ban works for this user; if the stream opens, the test is
    // skipped, as its premise fails.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    if (std::ifstream(file)) GTEST_SKIP() << "this user reads files that forbid it (root)";
    Engine::Application::SetSystemLanguage("en");
    // English is the device language and also the default, so no other file could supply the text.
    // The second look-up must not report the file again.
    EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "title.level");
    EXPECT_EQ(LanguageManager::GetStringForKey("title.level"), "title.level");
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Languages/English.xml"), 1);
}

TEST_F(LanguageManagerTest, SettingsLoadTheSelectedLanguageWhenGivenNone) {
    folder.AddSettings("Languages", {{"English", {{"k", "en"}}}, {"German", {{"k", "de"}}}});
    const auto& settings = LanguageManager::GetLanguageSettings();
    ASSERT_EQ(settings.size(), 1u);
    // Without a language name the settings load the selected language, which is English until
    // SetSelectedLanguage changes it. The result is an optional, empty for a language the settings
    // have no file for, such as Thai below.
    EXPECT_EQ(settings[0]->LoadLanguageXML("")->at("k"), "en");
    EXPECT_EQ(LanguageManager::SelectedLanguage(), "English");
    LanguageManager::SetSelectedLanguage("German");
    EXPECT_EQ(settings[0]->LoadLanguageXML("")->at("k"), "de");
    EXPECT_FALSE(settings[0]->LoadLanguageXML("Thai").has_value());
    {
        // Both fall-backs are the default language: the settings' when none is selected, and
        // the manager's for a device language without a file.
        Engine::Runtime engine;
        // The German selection made above must not count here, hence the new Runtime, in which
        // nothing has been selected. It lasts only for this block.
        Engine::Application::SetSystemLanguage("xx");
        EXPECT_EQ(LanguageManager::SelectedLanguage(),
                  LanguageName(LanguageManager::DefaultLanguage()));
        EXPECT_EQ(LanguageManager::CurrentLanguage(), LanguageManager::DefaultLanguage());
    }

    // Adding "a" a second time changes nothing: keys are kept once, in the order in which they
    // were first added.
    settings[0]->AddKey("a");
    settings[0]->AddKey("b");
    settings[0]->AddKey("a");
    EXPECT_EQ(settings[0]->Keys(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
