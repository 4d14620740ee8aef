// The language the player chooses over the device's, in the real game's menu: applied at once
// to the texts on screen, kept in the preferences, and taken at the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageChoice.h"
#include "game/localisation/LanguageManager.h"

namespace {

using Tarvo::LanguageChoice;
using Tarvo::SystemLanguage;

// A missing object, or one without a Text, gives a placeholder such as "(no Hint)" instead of a
// null access, so the failed comparison names what was not found.
std::string TextOf(const char* object) {
    const Engine::GameObject* found = Engine::GameObject::Find(object);
    const Engine::Text* text = found ? found->GetComponent<Engine::Text>() : nullptr;
    return text ? text->m_text : "(no " + std::string(object) + ")";
}

class LanguageChoiceTest : public GameScene {
protected:
    // The device says English; `kept` is written to the preferences first when given.
    explicit LanguageChoiceTest(std::optional<std::string> kept = std::nullopt)
        : GameScene(DeferStart{}) {
        // The device's language and the preferences file must both stand before `StartGame`,
        // because the start is what picks the language; `dataDir` is already there, as the base
        // fixture is built first.
        Engine::Application::SetSystemLanguage("en");
        if (kept) std::ofstream(dataDir / "prefs.json") << *kept;
        StartGame();
        Step(60);
    }
};

TEST_F(LanguageChoiceTest, AChoiceShowsAtOnceIsKeptAndTheDevicesLanguageComesBack) {
    EXPECT_EQ(TextOf("Hint"), "Touch and drag to turn the ring");
    EXPECT_EQ(TextOf("Current"), "Level 1");
    LanguageChoice::Choose(SystemLanguage::French);
    EXPECT_EQ(TextOf("Hint"), "Touche et glisse pour tourner l'anneau");
    EXPECT_EQ(TextOf("Current"), "Niveau 1");
    // The default of -1 keeps an absent key from passing for a stored language.
    EXPECT_EQ(Engine::Prefs::GetInt("language", -1), int(SystemLanguage::French));
    std::ifstream file(dataDir / "prefs.json");
    const std::string kept((std::istreambuf_iterator<char>(file)), {});
    // No frame runs between `Choose` and this read, so the choice must reach the file at once;
    // French is kept as the number 14.
    EXPECT_NE(kept.find("\"language\": 14"), std::string::npos) << kept;
    // An empty choice must remove the key, not store English: the device's language decides again
    // only while no key is kept.
    LanguageChoice::Choose(std::nullopt);
    EXPECT_FALSE(Engine::Prefs::HasKey("language"));
    EXPECT_EQ(TextOf("Hint"), "Touch and drag to turn the ring");
    EXPECT_EQ(Tarvo::LanguageManager::CurrentLanguage(), SystemLanguage::English);
}

class KeptLanguageTest : public LanguageChoiceTest {
protected:
    // 14 is what choosing French writes; the device says English, so French can only come from the
    // file.
    KeptLanguageTest() : LanguageChoiceTest(R"({ "language": 14 })") {}
};

TEST_F(KeptLanguageTest, TheKeptChoiceOverridesTheDevicesLanguageAtTheStart) {
    EXPECT_EQ(Tarvo::LanguageManager::CurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(TextOf("Hint"), "Touche et glisse pour tourner l'anneau");
}

class NoLanguageKeptTest : public LanguageChoiceTest {
protected:
    // 4200 is well-formed JSON and fits an int, so only a check against the known languages can
    // turn it down.
    NoLanguageKeptTest() : LanguageChoiceTest(R"({ "language": 4200 })") {}
};

TEST_F(NoLanguageKeptTest, ANumberThatIsNoLanguageFollowsTheDevice) {
    EXPECT_EQ(Tarvo::LanguageManager::CurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(TextOf("Hint"), "Touch and drag to turn the ring");
}

}  // namespace
