/*
 * Checks that a collider covers the region its full world transform gives it, with parent,
 * rotation, scale and offset taken together. Each case builds one shape under a parent, and two
 * tiny probes record whether they touch it: one at a point that must be covered, one at a point
 * that must not. A last test turns a ring and checks that the ball it carries is reported where it
 * stands in that frame.
 */
#include <gmock/gmock.h>

#include <functional>

#include "ContactRecorder.h"
#include "Mover.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "support/EngineTest.h"

using Engine::BoxCollider2D;
using Engine::CapsuleCollider2D;
using Engine::CircleCollider2D;
using Engine::Collider2D;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::Contains;
using ::testing::Not;

namespace {

// A shape placed under some transform, a point it must cover and one it must not. The points
// are chosen where a shape placed without the full world transform would get them wrong.
struct ShapeCase {
    const char* name;
    std::function<void(GameObject& parent, GameObject& shape)> build;
    Vector2 inside;
    Vector2 outside;
};

// A point-sized trigger that records what it touches.
ContactRecorder& Probe(std::vector<std::string>& journal, const char* name, Vector2 at) {
    GameObject& probe = GameObject::Create(name);
    probe.transform().SetPosition(Vector3(at, 0));
    // The points lie at least 0.05 from the outline of their shape, fifty times this radius, so
    // the probe's own size decides nothing.
    probe.AddComponent<CircleCollider2D>().m_radius = 0.001f;
    return probe.AddComponent<ContactRecorder>(&journal);
}

class WorldShapeTest : public EngineTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WorldShapeTest, ShapeCoversWhatItsTransformPlacesIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& shape = GameObject::Create("Shape");
    shape.transform().SetParent(&parent.transform());
    // Runs once the parent is set, so the local values a case gives are relative to that parent.
    GetParam().build(parent, shape);
    Probe(journal, "In", GetParam().inside);
    Probe(journal, "Out", GetParam().outside);

    Step();
    EXPECT_THAT(journal, Contains("In.Enter(Shape)"));
    EXPECT_THAT(journal, Not(Contains("Out.Enter(Shape)")));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, WorldShapeTest,
    ::testing::Values(
        ShapeCase{"CircleOffsetTurnsWithTheParent",
                  [](GameObject& parent, GameObject& shape) {
                      // The centre is 1 + 0.5 along the parent's x axis, which now points up: (0,
                      // 1.5). The inside point is 0.2 from it, within 0.25; the outside point is
                      // where the centre would be without the turn.
                      parent.transform().SetRotation(90);
                      shape.transform().SetLocalPosition({1, 0, 0});
                      auto& c = shape.AddComponent<CircleCollider2D>();
                      c.m_radius = 0.25f;
                      c.m_offset = {0.5f, 0};
                  },
                  {0, 1.7f},
                  {1.5f, 0}},
        ShapeCase{"CircleStaysRoundWithTheLargerScale",
                  [](GameObject&, GameObject& shape) {
                      // The radius takes the larger factor: 0.5 * 2 = 1. An ellipse would reach
                      // only 0.25 up and miss (0, 0.95).
                      shape.transform().SetLocalScale({2, 0.5f, 1});
                      shape.AddComponent<CircleCollider2D>().m_radius = 0.5f;
                  },
                  {0, 0.95f},
                  {1.05f, 0}},
        ShapeCase{"BoxTurnedWithItsObject",
                  [](GameObject&, GameObject& shape) {
                      // (0.6, 0.6) lies on the turned long axis, 0.85 from the centre and within
                      // the half length of 1. (0.5, 0.1) is on the edge of the unturned box, but
                      // 0.28 off the turned axis, where the half width is 0.1.
                      shape.transform().SetRotation(45);
                      shape.AddComponent<BoxCollider2D>().m_size = {2, 0.2f};
                  },
                  {0.6f, 0.6f},
                  {0.5f, 0.1f}},
        ShapeCase{"BoxTurnedByItsParentAndItself",
                  [](GameObject& parent, GameObject& shape) {
                      // The turns add up to 45 degrees, so this is the previous case moved by (1,
                      // 1). With the parent's 30 degrees alone the inside point would be 0.22 off
                      // the axis and missed.
                      parent.transform().SetPosition({1, 1, 0});
                      parent.transform().SetRotation(30);
                      shape.transform().SetLocalRotation(15);
                      shape.AddComponent<BoxCollider2D>().m_size = {2, 0.2f};
                  },
                  {1.6f, 1.6f},
                  {1.5f, 1.1f}},
        // Scaled along x, a parent turns a square child into a rhombus, not a rectangle.
        ShapeCase{"BoxSkewedByAScaledParent",
                  [](GameObject& parent, GameObject& shape) {
                      // For a side of 1 the turned corners lie 0.707 out on the axes, and doubling
                      // x moves two of them to 1.414. (1.2, 0) is inside; (0.7, 0.5) gives 0.7 /
                      // 1.414 + 0.5 / 0.707 = 1.2, above 1 and so outside.
                      parent.transform().SetLocalScale({2, 1, 1});
                      shape.transform().SetLocalRotation(45);
                      shape.AddComponent<BoxCollider2D>();
                  },
                  {1.2f, 0},
                  {0.7f, 0.5f}},
        ShapeCase{"TallCapsuleHasRoundEnds",
                  [](GameObject&, GameObject& shape) {
                      // The end's circle has radius 0.25 and centre (0, 0.75). (0.24, 0.95) is
                      // 0.31 from it, so outside, though a box of this size would cover it.
                      shape.AddComponent<CapsuleCollider2D>().m_size = {0.5f, 2};
                  },
                  {0, 0.95f},
                  {0.24f, 0.95f}},
        ShapeCase{"WideCapsuleLiesAlongX",
                  [](GameObject&, GameObject& shape) {
                      shape.AddComponent<CapsuleCollider2D>().m_size = {2, 0.5f};
                  },
                  {0.95f, 0},
                  {0.95f, 0.24f}},
        ShapeCase{"CapsuleMadeTallByScale",
                  [](GameObject&, GameObject& shape) {
                      // Unscaled, 1 by 1 is just a circle. Scaled it is 1 by 4, with radius 0.5
                      // and end centres at y = 1.5 and -1.5, so the long axis has to be chosen
                      // after scaling.
                      shape.transform().SetLocalScale({1, 4, 1});
                      shape.AddComponent<CapsuleCollider2D>().m_size = {1, 1};
                  },
                  {0, 1.95f},
                  {0.45f, 1.9f}},
        ShapeCase{"TurnedCapsule",
                  [](GameObject& parent, GameObject& shape) {
                      parent.transform().SetRotation(90);
                      shape.AddComponent<CapsuleCollider2D>().m_size = {2, 0.5f};
                  },
                  {0, 0.95f},
                  {0.95f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using RingTest = EngineTest;

// A ball carried by a turning ring touches what lies where the ball is drawn.
TEST_F(RingTest, BallOnATurningRingIsWhereItIsDrawn) {
    GameObject& ring = GameObject::Create("Ring");
    ring.AddComponent<Mover>().spin = 90;
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetParent(&ring.transform());
    ball.transform().SetLocalPosition({1.5f, 0, 0});
    ball.AddComponent<CircleCollider2D>().m_radius = 0.2f;

    Vector3 drawnAt(0);
    int begins = 0;
    // Keeps the ball's position at the moment of the report, to be compared with the probe's place
    // below.
    Probe(journal, "Top", {0, 1.5f}).onEnter = [&](ContactRecorder&, Collider2D& other) {
        drawnAt = other.transform().Position();
        ++begins;
    };

    Step(40);  // 60 degrees: not there yet
    EXPECT_EQ(begins, 0);
    // At 1.5 degrees a step this ends at 120, past the probe at 90, so the ball has come and gone
    // and must have begun just once.
    Step(40);
    ASSERT_EQ(begins, 1);
    // 0.201 is the two radii together, 0.2 + 0.001; the rest allows for rounding.
    EXPECT_LE(glm::distance(Vector2(drawnAt), Vector2(0, 1.5f)), 0.201f + 1e-4f);
}

}  // namespace
