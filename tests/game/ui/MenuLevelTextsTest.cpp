/*
 * Checks the two lines of the menu's level block, the level to play and the best one won, against
 * the player's profile and the chosen language. The fixture starts a Game object on a profile in a
 * temporary folder, and PlaceMenu builds the block inactive, fills its references and then
 * activates it. The profile is changed while the block is absent or hidden, and the texts are read
 * right after activation, with no frame stepped between.
 */
#include "game/ui/MenuLevelTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/localisation/LanguageManager.h"
#include "game/scenes/GameComponents.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

namespace {

using Tarvo::SystemLanguage;

// The shipped language files and a profile of its own.
class MenuLevelTextsTest : public EngineTest {
protected:
    MenuLevelTextsTest() {
        Engine::Application::SetPersistentDataPath(dataDir.Path().string());
        Engine::Resources::SetRoot(TARVO_ASSETS_DIR);
        Tarvo::RegisterEverything();  // the language settings among the asset types
        Engine::GameObject& root = Engine::GameObject::Create("Game");
        // Inactive while it is put together, so that activation finds the key already set and both
        // components present.
        root.SetActive(false);
        root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = "0123456789abcdef0123456789abcdef";
        root.AddComponent<Tarvo::Game>();
        root.SetActive(true);
    }
    ~MenuLevelTextsTest() override {
        // Both settings are static and would outlast the fixture, so they are emptied for whatever
        // test runs next.
        Engine::Resources::SetRoot({});
        Engine::Application::SetPersistentDataPath({});
    }

    // The menu's block with its two lines, shown.
    Engine::GameObject& PlaceMenu() {
        Engine::GameObject& block = Engine::GameObject::Create("Levels");
        block.SetActive(false);
        auto line = [&](const char* name) {
            Engine::GameObject& o = Engine::GameObject::Create(name);
            o.transform().SetParent(&block.transform(), false);
            return Engine::Ref(&o.AddComponent<Engine::Text>());
        };
        auto& texts = block.AddComponent<Tarvo::MenuLevelTexts>();
        texts.m_current = line("Current");
        texts.m_best = line("Best");
        block.SetActive(true);
        return block;
    }
    static std::optional<std::string> Best(const Engine::GameObject& block) {
        const Engine::Text& best = *block.GetComponent<Tarvo::MenuLevelTexts>()->m_best;
        // A hidden line counts as no best, whatever text it still holds.
        if (!best.gameObject().ActiveSelf()) return std::nullopt;
        return best.m_text;
    }
    static std::string Current(const Engine::GameObject& block) {
        return block.GetComponent<Tarvo::MenuLevelTexts>()->m_current->m_text;
    }

    TemporaryFolder dataDir{"tarvo-menu-levels"};
};

TEST_F(MenuLevelTextsTest, TheLevelToPlayAndTheBestWonComeFromTheProfileInTheLanguage) {
    struct Case {
        int level;
        SystemLanguage language;
        std::string current;
        std::optional<std::string> best;  // none: hidden
    };
    // The best is the level to play less one: 7 gives 6, and 1'000'000 gives 999999, written
    // without digit grouping. Level 1 would give 0, so there the line is hidden instead.
    const Case cases[] = {
        {1, SystemLanguage::English, "Level 1", std::nullopt},  // nothing won yet
        {7, SystemLanguage::English, "Level 7", "Best: 6"},
        {7, SystemLanguage::Arabic, "المستوى 7", "الأفضل: 6"},
        {1'000'000, SystemLanguage::Japanese, "レベル1000000", "ベスト：999999"},
    };
    for (const Case& c : cases) {
        Tarvo::LanguageManager::SetLanguage(c.language);
        Tarvo::Game::User()->m_level = c.level;
        // Each row places a new block, and the checks read only the one returned here.
        const Engine::GameObject& menu = PlaceMenu();
        EXPECT_EQ(Current(menu), c.current) << c.level;
        EXPECT_EQ(Best(menu), c.best) << c.level;
    }
}

// The profile starts at level 1, so no best is shown. The win is recorded while the block is
// hidden, and showing the same block again must pick up level 2 and best 1.
TEST_F(MenuLevelTextsTest, TheMenuShownAgainShowsTheLevelAWinReached) {
    Engine::GameObject& menu = PlaceMenu();
    ASSERT_EQ(Best(menu), std::nullopt);
    menu.SetActive(false);
    Tarvo::Game::User()->EndLevel(true, 100);
    menu.SetActive(true);
    EXPECT_EQ(Current(menu), "Level 2");
    EXPECT_EQ(Best(menu), "Best: 1");
}

}  // namespace
