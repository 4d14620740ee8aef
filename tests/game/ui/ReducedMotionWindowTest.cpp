// Reduced motion through a death and a win of the real game in a window: the camera never
// moves, the scene-change flash never shows and the distortion pass never runs; without it,
// the same run shakes the camera, shows the flash and prepares the distortion.
#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/ReducedMotion.h"
#include "game/bots/IdleBot.h"
#include "game/bots/LevelRunner.h"
#include "game/bots/OracleBot.h"
#include "game/effects/DistortionImageEffect.h"
#include "game/gameplay/CameraShake.h"
#include "game/ui/SceneSystem.h"
#include "GameWindowTest.h"

namespace {

class ReducedMotionWindowTest : public GameWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void BeforeStart() override {
        Engine::ReducedMotion::SetChoiceForRun(GetParam() ? Engine::MotionChoice::On
                                                          : Engine::MotionChoice::Off);
    }

    // After each frame: what moved, showed or ran.
    void Watch() {
        for (Tarvo::CameraShake* shake : runtime.FindObjectsOfType<Tarvo::CameraShake>()) {
            const Engine::Vector3 at = shake->transform().LocalPosition();
            const auto [rest, first] = cameraRest.try_emplace(shake, at);
            if (!first && at != rest->second) cameraMoved = true;
        }
        if (Tarvo::SceneSystem* scenes = Tarvo::SceneSystem::Instance())
            if (Engine::GameObject* flash = scenes->m_rootFlash.Get())
                flashShown = flashShown || flash->ActiveInHierarchy();
        for (auto* effect : runtime.FindObjectsOfType<Tarvo::DistortionImageEffect>())
            distortionPrepared = distortionPrepared || effect->effectCamera;
    }

    int Play(Tarvo::Bot& bot) {
        Tarvo::LevelRunner runner(
            [&] {
                session.Step();
                Watch();
                return true;
            },
            bot);
        EXPECT_EQ(runner.Run(1, 120), Tarvo::LevelRunner::Outcome::Played);
        return runner.Wins();
    }

    std::map<const Tarvo::CameraShake*, Engine::Vector3> cameraRest;
    bool cameraMoved = false, flashShown = false, distortionPrepared = false;
};

TEST_P(ReducedMotionWindowTest, CalmsTheCameraTheFlashAndTheDistortionThroughADeathAndAWin) {
    if (!Open({.width = 270, .height = 480, .step = 1.0f / 30})) GTEST_SKIP() << whyNot;
    Tarvo::IdleBot idle;
    EXPECT_EQ(Play(idle), 0);
    // Nothing in these flows flashes the screen by itself: asked for, it must not show.
    Tarvo::SceneSystem::FlashEffect(0.5f);
    Tarvo::OracleBot oracle(720);
    EXPECT_EQ(Play(oracle), 1);
    const bool reduced = GetParam();
    EXPECT_EQ(cameraMoved, !reduced);
    EXPECT_EQ(flashShown, !reduced);
    EXPECT_EQ(distortionPrepared, !reduced);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionWindowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "AsDesigned"; });

}  // namespace
