// The hints of the real game scene's first level, headless: each fades in with its wave and out
// again, and a second attempt at the level shows none.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LanguageManager.h"
#include "GameSessionTest.h"

namespace {

using Tarvo::GameController;

class LevelHintTest : public GameSessionTest {
protected:
    // The game as it starts on a new profile, in play on level 1.
    LevelHintTest() {
        StartGame();
        RunFor(1.5);
    }

    // The balls leave the ring, so that every wave of the plan comes.
    void Play() {
        for (const auto& ball : GameController::Instance()->m_characters)
            ball->gameObject().SetActive(false);
        GameController::StartGameStatic();
    }
    void UntilWave(int wave) {
        for (int frame = 0; frame < 3600 && GameController::Instance()->WaveIndex() < wave; ++frame)
            Step();
    }
    static const Engine::Text& Label() { return *GameController::Instance()->m_hintText; }
    static const Engine::Image& Card() {
        return *GameController::Instance()->m_hintAnimation->gameObject().GetComponent<Engine::Image>();
    }
};

TEST_F(LevelHintTest, EachOpeningWaveOfTheFirstLevelFadesItsHintInAndOutOnce) {
    Play();
    const char* keys[] = {"hint.owncolour", "hint.othercolour", "hint.hole"};
    for (int wave = 1; wave <= 3; ++wave) {
        UntilWave(wave);
        RunFor(1);
        const std::string key = keys[wave - 1];
        EXPECT_EQ(Label().m_text, Tarvo::LanguageManager::GetStringForKey(key)) << key;
        EXPECT_NEAR(Label().m_color.a, 1, 1e-3) << key;
        // Dark enough to read the words on, light enough that the lines it teaches, passing
        // under it, stay in sight.
        EXPECT_GT(Card().m_color.a, 0.2f) << key;
        EXPECT_LT(Card().m_color.a, 0.4f) << key;
    }
    RunFor(5);
    EXPECT_EQ(Label().m_color.a, 0);
    EXPECT_EQ(Card().m_color.a, 0);

    // The next attempt meets the same waves in silence.
    Engine::SceneManager::LoadScene("Game");
    Step(2);
    Play();
    UntilWave(3);
    RunFor(1);
    EXPECT_EQ(Label().m_text, "");
    EXPECT_EQ(Label().m_color.a, 0);
    EXPECT_EQ(Tarvo::Game::User()->m_hintsShown.size(), 3u);
}

}  // namespace
