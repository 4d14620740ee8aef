#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ContactRecorder.h"
#include "Mover.h"
#include "engine/core/Destroy.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/EngineTest.h"

using Engine::BoxCollider2D;
using Engine::CircleCollider2D;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The fastest line the game reaches: from level 50 on the speed factor is 10 times the
// difficulty coefficient (at most 1.2), plus 1 for every 20 s of play (15 for five minutes,
// longer than a level is played); a pattern element may run at twice the wave's speed.
constexpr float kLevel80SpeedFactor = 10 * 1.2f + 15;
constexpr float kFastestLine = kLevel80SpeedFactor * 2;  // world units per second
constexpr float kSlowFrame = 1 / 30.0f;
constexpr float kBallRadius = 0.2f;
constexpr Vector2 kLineSize{0.08f, 1.2f};  // along its travel, across it
// A slow frame moves the line further than the depth in which it and the ball overlap.
static_assert(kFastestLine * kSlowFrame > kLineSize.x + 2 * kBallRadius);

class SweptContactTest : public EngineTest {
protected:
    SweptContactTest() { backend.SetStep(kSlowFrame); }

    GameObject& Ball(Vector2 at, Vector2 velocity = {0, 0}) {
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition(Vector3(at, 0));
        ball.AddComponent<CircleCollider2D>().m_radius = kBallRadius;
        ball.AddComponent<ContactRecorder>(&journal);
        ball.AddComponent<Mover>().velocity = velocity;
        return ball;
    }
    // A line faces where it goes: its thin side leads.
    GameObject& Line(Vector2 at, Vector2 velocity) {
        GameObject& line = GameObject::Create("Line");
        line.transform().SetPosition(Vector3(at, 0));
        line.transform().SetRotation(glm::degrees(std::atan2(velocity.y, velocity.x)));
        line.AddComponent<BoxCollider2D>().m_size = kLineSize;
        line.AddComponent<Mover>().velocity = velocity;
        return line;
    }

    /// Launches one line per starting phase within a frame's travel, its path `offset` units to
    /// the left of the ball, and returns how many begins each crossing gave.
    std::vector<int> BeginsPerCrossing(Vector2 ballVelocity, Vector2 lineVelocity,
                                       float offset = 0) {
        constexpr int kPhases = 16;
        const float travel = glm::length(lineVelocity - ballVelocity) * kSlowFrame;
        const Vector2 heading = glm::normalize(lineVelocity - ballVelocity);
        const Vector2 left{-heading.y, heading.x};
        std::vector<int> begins;
        for (int phase = 0; phase < kPhases; ++phase) {
            GameObject& ball = Ball({0, 0}, ballVelocity);
            const float start = 6 + travel * static_cast<float>(phase) / kPhases;
            GameObject& line = Line(-heading * start + left * offset, lineVelocity);
            journal.clear();
            Step(static_cast<int>(12 / travel) + 2);
            begins.push_back(
                static_cast<int>(std::count(journal.begin(), journal.end(), "Ball.Enter(Line)")));
            Engine::DestroyImmediate(ball);
            Engine::DestroyImmediate(line);
        }
        return begins;
    }
};

TEST_F(SweptContactTest, LineNeverPassesThroughABallInASlowFrame) {
    struct Motion {
        const char* name;
        Vector2 ball;
        Vector2 line;
        float offset = 0;  // of the line's path from the ball
    };
    const Motion motions[] = {
        {"line down onto a still ball", {0, 0}, {0, -kFastestLine}},
        {"line on a slant", {0, 0}, Vector2(0.6f, -0.8f) * kFastestLine},
        {"line and ball towards each other", {4.5f, 0}, {-kFastestLine, 0}},
        {"ball running after a line", {0, kFastestLine * 1.2f}, {0, kFastestLine * 0.2f}},
        // 0.4 a frame, more than half the two thicknesses: the line's end crosses the ball
        // along a chord of 0.26, so the two overlap over only 0.35 of its travel.
        {"slow line whose end grazes the ball", {0, 0}, {0, -12}, kLineSize.y / 2 + 0.15f},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        for (int begins : BeginsPerCrossing(m.ball, m.line, m.offset)) EXPECT_EQ(begins, 1);
    }
}

TEST_F(SweptContactTest, WithoutTheSweepSomeCrossingsWouldBeMissed) {
    physics.SetTeleportSpeed(0);  // every motion counts as a placement
    const std::vector<int> begins = BeginsPerCrossing({0, 0}, {0, -kFastestLine});
    EXPECT_GT(std::count(begins.begin(), begins.end(), 0), 0);
}

TEST_F(SweptContactTest, ColliderPlacedAcrossABallIsNotSweptOverIt) {
    Ball({0, 0});
    GameObject& line = Line({0, 3}, {0, 0});
    Step();
    // 6 units in one frame is far faster than anything moves: a placement.
    line.transform().SetPosition({0, -3, 0});
    Step();
    EXPECT_TRUE(journal.empty());

    physics.SetTeleportSpeed(1000);
    line.transform().SetPosition({0, 3, 0});
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Ball.Enter(Line)"), 1);
}

}  // namespace
