#include "game/ui/SceneSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/LoadScene.h"
#include "support/EngineTest.h"

namespace {

using Tarvo::FadeMode;
using Tarvo::SceneSystem;

// A step that the clock and the smoothed frame time both hold exactly.
constexpr float kStep = 0.125f;

class SceneSystemTest : public EngineTest {
protected:
    SceneSystemTest() {
        backend.SetStep(kStep);
        for (const char* name : {"A", "B"})
            Engine::SceneManager::RegisterScene(
                name, [this, name](Engine::Scene&) { journal.push_back(std::string("load ") + name); });
    }

    // An overlay with a fade of 0.5 s (four steps) and the curve t², whose shape shows in the
    // opacities.
    SceneSystem& Make(const std::string& name = "SceneSystem") {
        Engine::GameObject& root = Engine::GameObject::Create(name);
        SceneSystem& system = root.AddComponent<SceneSystem>();
        system.m_animationCurve = Engine::Curve({{0, 0, 0, 0}, {1, 1, 2, 2}});
        system.m_time = 0.5f;
        Engine::CanvasGroup& fade = Overlay(root, "Fade");
        system.m_root = &fade.gameObject();
        system.m_canvasGroup = &fade;
        Engine::CanvasGroup& flash = Overlay(root, "Flash");
        system.m_rootFlash = &flash.gameObject();
        system.m_canvasGroupFlash = &flash;
        return system;
    }

    static Engine::CanvasGroup& Overlay(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.transform().SetParent(&parent.transform());
        object.SetActive(false);
        return object.AddComponent<Engine::CanvasGroup>();
    }

    // The fade overlay's opacity after each of `frames` frames, and whether it is still shown.
    std::vector<float> FadeAlphas(const SceneSystem& system, int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            Step();
            alphas.push_back(system.m_canvasGroup->m_alpha);
        }
        return alphas;
    }
};

TEST_F(SceneSystemTest, LoadFadesOutLoadsWhileCoveredAndFadesIn) {
    SceneSystem& system = Make();
    Step();
    SceneSystem::Load("A");
    EXPECT_TRUE(system.m_root->ActiveSelf());
    EXPECT_EQ(FadeAlphas(system, 3), (std::vector<float>{0.0625f, 0.25f, 0.5625f}));
    EXPECT_TRUE(journal.empty());
    Step();  // t = 1: covered, and the scene is asked for in the same frame
    EXPECT_EQ(system.m_canvasGroup->m_alpha, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"load A"});
    EXPECT_EQ(SceneSystem::Fade(), FadeMode::In);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "A");
    // The fade in runs over the new scene, on the overlay that survived the load.
    EXPECT_EQ(FadeAlphas(system, 3), (std::vector<float>{1 - 0.0625f, 0.75f, 1 - 0.5625f}));
    EXPECT_TRUE(system.m_root->ActiveSelf());
    Step();
    EXPECT_EQ(system.m_canvasGroup->m_alpha, 0);
    EXPECT_FALSE(system.m_root->ActiveSelf());
    EXPECT_FALSE(SceneSystem::Fading());
    Step(8);
    EXPECT_EQ(journal, std::vector<std::string>{"load A"});
}

TEST_F(SceneSystemTest, ASecondLoadDuringTheFadeOutLoadsAtOnceAndTheFirstNever) {
    SceneSystem& system = Make();
    SceneSystem::Load("A");
    Step(2);
    SceneSystem::Load("B");
    EXPECT_EQ(SceneSystem::Fade(), FadeMode::In);
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"load B"});
    EXPECT_EQ(system.m_canvasGroup->m_alpha, 1 - 0.0625f);
    Step(12);
    EXPECT_EQ(journal, std::vector<std::string>{"load B"});
    EXPECT_FALSE(system.m_root->ActiveSelf());
}

TEST_F(SceneSystemTest, ALoadDuringTheFadeInStartsAWholeFadeOut) {
    SceneSystem& system = Make();
    SceneSystem::Load("A");
    Step(5);  // covered at the fourth, one step into the fade in
    SceneSystem::Load("B");
    EXPECT_EQ(FadeAlphas(system, 4), (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"load A", "load B"}));
}

TEST_F(SceneSystemTest, AFadeOutWithoutCallbackLeavesTheScreenCoveredForTheNextTransition) {
    SceneSystem& system = Make();
    SceneSystem::StartFade(FadeMode::Out, {});
    Step(10);
    EXPECT_TRUE(system.m_root->ActiveSelf());
    EXPECT_EQ(system.m_canvasGroup->m_alpha, 1);
    SceneSystem::StartFadeInOut([this] { journal.push_back("transition"); });
    EXPECT_EQ(journal, std::vector<std::string>{"transition"});
    EXPECT_EQ(FadeAlphas(system, 4), (std::vector<float>{1 - 0.0625f, 0.75f, 1 - 0.5625f, 0}));
    EXPECT_FALSE(system.m_root->ActiveSelf());
}

TEST_F(SceneSystemTest, FadesAdvanceByTheSmoothedFrameTime) {
    SceneSystem& system = Make();
    Step();
    SceneSystem::StartFade(FadeMode::Out, {});
    // One long frame among short ones moves the fade by the average, not by its own length.
    backend.SetStep(0.25f);
    Step();
    // smoothed: 0.125 + (0.25 - 0.125) * 0.2 = 0.15; t = 0.3
    EXPECT_FLOAT_EQ(system.m_canvasGroup->m_alpha, 0.09f);
}

TEST_F(SceneSystemTest, AFlashRisesForHalfItsTimeFallsForTheOtherAndLeavesTheFadeAlone) {
    SceneSystem& system = Make();
    SceneSystem::FlashEffect(1);
    SceneSystem::StartFade(FadeMode::Out, {});
    EXPECT_TRUE(system.m_rootFlash->ActiveSelf());
    std::vector<float> flash;
    for (int i = 0; i < 8; ++i) {
        Step();
        flash.push_back(system.m_canvasGroupFlash->m_alpha);
        if (i == 3) {
            EXPECT_EQ(system.m_canvasGroup->m_alpha, 1);  // the fade's own timing
        }
    }
    EXPECT_EQ(flash, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1, 1 - 0.0625f, 0.75f,
                                         1 - 0.5625f, 0}));
    EXPECT_FALSE(system.m_rootFlash->ActiveSelf());
    EXPECT_TRUE(system.m_root->ActiveSelf());  // covered, as the fade out left it
}

TEST_F(SceneSystemTest, TheFirstInstanceServesAndSurvivesLoadsLaterOnesStayIdle) {
    SceneSystem& first = Make("First");
    SceneSystem& second = Make("Second");
    const Engine::Ref<SceneSystem> secondRef(second);
    EXPECT_EQ(SceneSystem::Instance(), &first);
    SceneSystem::Load("A");
    Step(3);
    EXPECT_TRUE(first.m_root->ActiveSelf());
    EXPECT_FALSE(second.m_root->ActiveSelf());
    Step();  // the later copy belonged to the scene the load replaced
    EXPECT_FALSE(secondRef);
    ASSERT_EQ(SceneSystem::Instance(), &first);
    EXPECT_EQ(Engine::GameObject::Find("Second"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("First"), nullptr);
}

TEST_F(SceneSystemTest, WithoutALiveInstanceNothingFadesOrFlashes) {
    SceneSystem::StartFade(FadeMode::Out, [this] { journal.push_back("finished"); });
    SceneSystem::FlashEffect(1);
    SceneSystem::StartFadeInOut([this] { journal.push_back("transition"); });
    Step(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log->Count(Engine::LogLevel::Error), 1);
}

TEST_F(SceneSystemTest, LoadSceneLoadsItsSceneAfterItsDelayOrWhenAsked) {
    Make();
    Engine::GameObject& loaders = Engine::GameObject::Create("Loaders");
    Tarvo::LoadScene& automatic = loaders.AddComponent<Tarvo::LoadScene>();
    automatic.m_sceneName = "A";
    automatic.m_autoLoad = 2;
    Step();  // the first frame: the delay starts here
    Step(15);
    EXPECT_FALSE(SceneSystem::Fading());
    Step();  // 2 s after the first frame the fade out starts; four steps later, the load
    EXPECT_TRUE(SceneSystem::Fading());
    Step(3);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"load A"});
    Step(4);

    Engine::GameObject& button = Engine::GameObject::Create("Button");
    Tarvo::LoadScene& onClick = button.AddComponent<Tarvo::LoadScene>();
    onClick.m_sceneName = "B";
    Step(20);
    EXPECT_FALSE(SceneSystem::Fading());
    onClick.Load();
    Step(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"load A", "load B"}));
}

TEST_F(SceneSystemTest, LoadSceneWithoutFadeOutLoadsAtOnceUnderTheCoveredOverlayAndFadesIn) {
    SceneSystem& system = Make();
    Tarvo::LoadScene& start = Engine::GameObject::Create("Start").AddComponent<Tarvo::LoadScene>();
    start.m_sceneName = "A";
    start.m_fadeOut = false;
    start.Load();
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"load A"});
    EXPECT_EQ(SceneSystem::Fade(), FadeMode::In);
    // From opaque, as after a whole fade out: 1 - t² over the four steps, then hidden.
    EXPECT_EQ(system.m_canvasGroup->m_alpha, 1 - 0.0625f);
    EXPECT_EQ(FadeAlphas(system, 3), (std::vector<float>{0.75f, 1 - 0.5625f, 0}));
    EXPECT_FALSE(system.m_root->ActiveSelf());
}

}  // namespace
