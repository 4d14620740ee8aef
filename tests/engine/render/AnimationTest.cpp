/*
 * Covers how animation clips pose objects over time, sampled directly or played by a component.
 * The AnimationPlayer tests run one clip on an object, on scaled or unscaled time; the Animator
 * tests switch named states on two layers. Tests move time on with Step and RunFor, so a pose
 * checked straight after Play was applied by Play itself.
 */
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationWrap;
using Engine::Curve;
using Engine::GameObject;

using AnimationTest = EngineTest;

// Scale X from 1 to 2 over 1 s, on the object itself.
std::shared_ptr<AnimationClip> Pop(AnimationWrap wrap = AnimationWrap::Once) {
    auto clip = std::make_shared<AnimationClip>("Pop", wrap);
    // The arguments are start time, start value, end time and end value, so at 0.5 s the curve
    // gives 1.5.
    clip->AddCurve("", AnimatedProperty::ScaleX, Curve::Linear(0, 1, 1, 2));
    return clip;
}

// A component that only takes a fill amount, as a UI image does.
class FillTarget : public Engine::Component, public Engine::AnimationTarget {
public:
    bool SetAnimatedValue(AnimatedProperty p, float v) override {
        // False tells the caller that this component does not take the property. In the test of
        // children below it sits beside a SpriteRenderer, and the colour curve has to reach that
        // one.
        if (p != AnimatedProperty::Fill) return false;
        fill = v;
        return true;
    }
    float fill = 0;
};

TEST_F(AnimationTest, OnceClipPlaysToItsEndHoldsThePoseAndStops) {
    auto& player = GameObject::Create("Hud").AddComponent<Engine::AnimationPlayer>();
    player.m_playAutomatically = false;
    player.m_clip = Pop();
    player.Play();
    EXPECT_FLOAT_EQ(player.transform().LocalScale().x, 1);  // time 0 applied at once
    RunFor(0.5);
    // The scale grows by 1 per second, so the tolerance accepts a clock that is up to 0.02 s off.
    EXPECT_NEAR(player.transform().LocalScale().x, 1.5, 0.02);
    // This makes 1.5 s in all, well past the clip's 1 s. The scale has to stay at the end value 2,
    // not go back to 1.
    RunFor(1.0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FLOAT_EQ(player.transform().LocalScale().x, 2);
}

TEST_F(AnimationTest, OnlyAPlayerOnUnscaledTimeGoesOnWhileTimeStandsStill) {
    auto& scaled = GameObject::Create("Game").AddComponent<Engine::AnimationPlayer>();
    auto& unscaled = GameObject::Create("Pause").AddComponent<Engine::AnimationPlayer>();
    unscaled.m_unscaledTime = true;
    for (auto* player : {&scaled, &unscaled}) {
        player->m_clip = Pop();
        player->Play();
    }
    // Set after both players have started, so both have applied the pose at time 0; from here on
    // the first stands still.
    Engine::Time::SetTimeScale(0);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(scaled.transform().LocalScale().x, 1);
    EXPECT_NEAR(unscaled.transform().LocalScale().x, 1.5, 0.02);
}

TEST_F(AnimationTest, RewindAndPlayRestartsAPlayingClip) {
    GameObject& hud = GameObject::Create("Hud");
    // The object is inactive while the player is added, which leaves room to set the clip before
    // enabling starts it.
    hud.SetActive(false);
    auto& player = hud.AddComponent<Engine::AnimationPlayer>();
    player.m_clip = Pop();
    hud.SetActive(true);  // plays automatically when first enabled
    Step(30);
    EXPECT_GT(player.Time(), 0.4f);
    player.Play();  // already playing: goes on
    EXPECT_GT(player.Time(), 0.4f);
    // Play alone leaves a running clip where it is, so starting over takes Rewind first. The pose
    // is back at its start without a step in between.
    player.Rewind();
    player.Play();
    EXPECT_FLOAT_EQ(player.Time(), 0);
    EXPECT_FLOAT_EQ(player.transform().LocalScale().x, 1);
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_EQ(log->Count("no clip named 'Missing'"), 1);
}

TEST_F(AnimationTest, ClipsDriveChildrenColourFillAndTransformByPath) {
    GameObject& root = GameObject::Create("Panel");
    GameObject& title = GameObject::Create("Title");
    title.transform().SetParent(&root.transform());
    auto& sprite = title.AddComponent<Engine::SpriteRenderer>();
    auto& fill = title.AddComponent<FillTarget>();
    auto clip = std::make_shared<AnimationClip>("Show", AnimationWrap::Loop);
    clip->AddCurve("Title", AnimatedProperty::ColorA, Curve::Linear(0, 0, 2, 1));
    clip->AddCurve("Title", AnimatedProperty::Fill, Curve::Linear(0, 0, 2, 1));
    clip->AddCurve("Title", AnimatedProperty::Rotation, Curve::Linear(0, 0, 2, -20));
    // A path that leads to no object must be passed over without stopping the other curves.
    clip->AddCurve("Missing/Child", AnimatedProperty::PositionX, Curve::Linear(0, 0, 2, 5));
    clip->Sample(root, clip->WrapTime(3.0f));  // loops: 1 s into the clip
    EXPECT_NEAR(sprite.m_color.a, 0.5f, 1e-5);
    EXPECT_NEAR(fill.fill, 0.5f, 1e-5);
    // Halfway to -20 is -10, which the transform reports as 350.
    EXPECT_NEAR(title.transform().LocalRotation(), 350, 1e-4);
    // A clip without curves has length 0; wrapping a time into it has to give 0 and not divide by
    // that length.
    EXPECT_FLOAT_EQ(AnimationClip("p", AnimationWrap::PingPong).WrapTime(1), 0);
    auto pingPong = Pop(AnimationWrap::PingPong);
    // On the way back the time is measured from the end: 2 - 1.25 = 0.75.
    EXPECT_NEAR(pingPong->WrapTime(1.25f), 0.75f, 1e-6);
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->AddCurve("", AnimatedProperty::PositionY, Curve::Constant(0, 1, 0));
        auto collide = std::make_shared<AnimationClip>("Collide");
        // Lasts half a second, so the 0.6 s run in the first test takes it past its end.
        collide->AddCurve("", AnimatedProperty::ScaleX, Curve::Linear(0, 2, 0.5f, 1));
        auto flash = std::make_shared<AnimationClip>("Flash");
        flash->AddCurve("", AnimatedProperty::PositionY, Curve::Linear(0, 0, 1, 4));
        GameObject& ball = GameObject::Create("Ball");
        animator = &ball.AddComponent<Engine::Animator>();
        // The last string of a state names the one that follows when it ends: "Flash" leads to
        // "Idle", "Collide" to "Empty". "Empty" has no clip, so entering it poses nothing and the
        // scale stays as "Collide" left it.
        animator->m_layers = {
            {"Base", {{"Idle", idle, 1, true, ""}, {"Flash", flash, 1, false, "Idle"}}, "Idle"},
            {"Hit", {{"Empty", nullptr, 1, true, ""}, {"Collide", collide, 1, false, "Empty"}}, ""},
        };
        animator->OnEnable();  // added after the object woke: enter the default states
    }
    // The ball owns the component; this pointer is good for as long as the ball exists.
    Engine::Animator* animator;
};

TEST_F(AnimatorTest, PlaySwitchesALayerAtOnceAndEndsIntoTheNextState) {
    EXPECT_EQ(animator->CurrentState(0), "Idle");
    EXPECT_EQ(animator->CurrentState(1), "Empty");
    // The arguments are the state, its layer and the normalized time to start at.
    animator->Play("Collide", 1, 0);
    EXPECT_EQ(animator->CurrentState(1), "Collide");
    EXPECT_FLOAT_EQ(animator->transform().LocalScale().x, 2);  // posed at once
    EXPECT_EQ(animator->CurrentState(0), "Idle");              // other layers untouched
    RunFor(0.6);
    EXPECT_EQ(animator->CurrentState(1), "Empty");
    EXPECT_FLOAT_EQ(animator->transform().LocalScale().x, 1);  // held at the clip's end
}

TEST_F(AnimatorTest, NormalizedTimeStartsMidwayAndKeepTimeLeavesACurrentStateAlone) {
    // Layer -1 leaves it to the animator to find the layer that has the state, here layer 0. Half
    // of the 1 s clip puts y halfway from 0 to 4.
    animator->Play("Flash", -1, 0.5f);
    EXPECT_EQ(animator->CurrentState(0), "Flash");
    EXPECT_FLOAT_EQ(animator->transform().LocalPosition().y, 2);
    // Moves the state on from 0.5, so that a restart by the next Play would show up as a different
    // time.
    Step(6);
    const float t = animator->NormalizedTime(0);
    animator->Play("Flash");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(0), t);
    // An unknown state is logged and leaves the layer in the state it was in.
    animator->Play("Burst");
    EXPECT_EQ(log->Count("no state 'Burst'"), 1);
    EXPECT_EQ(animator->CurrentState(0), "Flash");
}

}  // namespace
