#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/localisation/LanguageFile.h"
#include "game/localisation/LanguageTable.h"

namespace {

namespace fs = std::filesystem;

Tarvo::LanguageTable Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Tarvo::LanguageFile::Read(text, path.string());
}

// Every shipped language has a text for every key of the English file, and no other key, so
// no screen shows a key in one language only.
TEST(ShippedLanguagesTest, EveryLanguageHasEveryKey) {
    const fs::path folder = fs::path(TARVO_ASSETS_DIR) / "Languages";
    const Tarvo::LanguageTable english = Read(folder / "English.xml");
    int languages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const Tarvo::LanguageTable table = Read(entry.path());
        ++languages;
        for (const auto& [key, text] : english) {
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table.at(key).empty()) << key;
        }
        for (const auto& [key, text] : table) EXPECT_TRUE(english.contains(key)) << key;
        EXPECT_NE(table.at("title.levelcompleted").find("[X]"), std::string::npos);
    }
    EXPECT_GE(languages, 10);
}

}  // namespace
