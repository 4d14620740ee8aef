#include <gtest/gtest.h>

#include <vector>

#include "GameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Vibration.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"
#include "game/ui/LoadScene.h"
#include "game/ui/SceneSystem.h"

namespace {

using Tarvo::SceneSystem;

class StartSceneTest : public GameScene {
protected:
    // The live components of type T, and whether every one of them survives scene loads.
    template <class T>
    std::vector<T*> Live(bool& persistent) {
        std::vector<T*> found = runtime.FindObjectsOfType<T>();
        for (const T* c : found)
            persistent = persistent && c->gameObject().scene().GetKind() == Engine::Scene::Kind::Persistent;
        return found;
    }

    void ExpectOneOfEachSurvivor() {
        bool persistent = true;
        EXPECT_EQ(Live<Tarvo::Game>(persistent).size(), 1u);
        EXPECT_EQ(Live<SceneSystem>(persistent).size(), 1u);
        EXPECT_EQ(Live<Tarvo::AudioSystem>(persistent).size(), 1u);
        EXPECT_EQ(Live<Tarvo::Vibration>(persistent).size(), 1u);
        EXPECT_EQ(Live<Tarvo::Ad::AdsSystem>(persistent).size(), 1u);
        EXPECT_EQ(Live<Tarvo::AdSystem>(persistent).size(), 1u);
        EXPECT_EQ(Live<Tarvo::CryptoSystem>(persistent).size(), 1u);
        EXPECT_TRUE(persistent);
        // The level's sources are the game scene's; the sound player's own source survives.
        ASSERT_NE(Tarvo::AudioSystem::Instance(), nullptr);
        EXPECT_NE(Tarvo::AudioSystem::Instance()->m_sfx.Get(), nullptr);
    }
};

TEST_F(StartSceneTest, TheStartSceneLeadsThroughTheFadeToTheGameScene) {
    ASSERT_NE(Tarvo::GameController::Instance(), nullptr);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Game");
    EXPECT_TRUE(runtime.FindObjectsOfType<Tarvo::LoadScene>().empty());  // it went with its scene
    ASSERT_NE(SceneSystem::Instance(), nullptr);
    EXPECT_TRUE(SceneSystem::Fading());  // the fade in runs over the new scene
    EXPECT_TRUE(SceneSystem::Instance()->m_root->ActiveSelf());
    Step(60);
    EXPECT_FALSE(SceneSystem::Fading());
    EXPECT_FALSE(SceneSystem::Instance()->m_root->ActiveSelf());
    ExpectOneOfEachSurvivor();
}

TEST_F(StartSceneTest, ReloadsOfTheLevelKeepOneOfEachSurvivingComponent) {
    Tarvo::IdleBot bot;
    Tarvo::LevelRunner runner(
        [this] {
            Step();
            return true;
        },
        bot);
    ASSERT_EQ(runner.Run(3), Tarvo::LevelRunner::Outcome::Played);
    ExpectOneOfEachSurvivor();
    Load();  // and a direct load, as a scene load by anyone else
    Step();
    ExpectOneOfEachSurvivor();
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0);
}

}  // namespace
