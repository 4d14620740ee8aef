/*
 * Checks the arithmetic between a transform and its parent: rotation wraps into one turn, world
 * values combine parent and local ones, and a change of parent keeps either the world or the local
 * placement. Rotation is one angle in degrees about z. The tests build small hierarchies and
 * compare both views, allowing 1e-4 for float error.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

using TransformTest = EngineTest;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST_F(TransformTest, RotationReadsBackInZeroTo360) {
    Engine::Transform& t = GameObject::Create("T").transform();
    for (auto [set, read] : std::vector<std::pair<float, float>>{
             {-10, 350}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}, {-1e-6f, 0}}) {
        t.SetLocalRotation(set);
        EXPECT_NEAR(t.LocalRotation(), read, 1e-4) << set;
        EXPECT_GE(t.LocalRotation(), 0);
        // The upper end is the delicate one: floats near 360 are about 3e-5 apart, so -1e-6 + 360
        // rounds to 360 itself, and the result must be 0 instead.
        EXPECT_LT(t.LocalRotation(), 360);
    }
}

TEST_F(TransformTest, WorldIsParentTimesLocalWithZKept) {
    GameObject& ring = GameObject::Create("Ring");
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetParent(&ring.transform());
    ring.transform().SetPosition({1, 2, 3});
    ring.transform().SetLocalRotation(90);
    ring.transform().SetLocalScale({2, 2, 1});
    ball.transform().SetLocalPosition({1.5f, 0, 0.5f});
    ball.transform().SetLocalRotation(10);

    // Scale comes first, then rotation, then position: (1.5, 0) doubles to (3, 0), turns by 90
    // degrees to (0, 3) and moves by (1, 2) to (1, 5). Depth is 3 + 0.5.
    ExpectNear(ball.transform().Position(), {1, 5, 3.5f});
    EXPECT_NEAR(ball.transform().Rotation(), 100, 1e-4);
    ExpectNear(ball.transform().LossyScale(), {2, 2, 1});
    ExpectNear(ball.transform().Right(), {std::cos(glm::radians(100.0f)), std::sin(glm::radians(100.0f)), 0});

    // Setting a world value has to undo the ring's placement, scale and turn to find the local
    // one.
    ball.transform().SetPosition({0, 0, 0});
    ExpectNear(ball.transform().Position(), {0, 0, 0});
    ball.transform().SetRotation(-45);
    EXPECT_NEAR(ball.transform().Rotation(), 315, 1e-4);
    // The world angle 315 less the ring's 90.
    EXPECT_NEAR(ball.transform().LocalRotation(), 225, 1e-4);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNot) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetPosition({5, 0, 0});
    a.transform().SetLocalRotation(90);
    b.transform().SetPosition({5, 1, 0});

    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().Position(), {5, 1, 0});
    // The world offset from A is (0, 1); turned back by A's 90 degrees it becomes (1, 0).
    ExpectNear(b.transform().LocalPosition(), {1, 0, 0});

    b.transform().SetParent(nullptr, false);
    // With false the local position (1, 0, 0) is kept, and without a parent it becomes the world
    // position.
    ExpectNear(b.transform().Position(), {1, 0, 0});

    // A cycle is refused.
    b.transform().SetParent(&a.transform());
    a.transform().SetParent(&b.transform());
    // The refused call leaves both links alone: A is still a root and B still its child.
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_EQ(a.transform().Find("B"), &b.transform());
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDisables) {
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    GameObject& child = GameObject::Create("Child");
    EXPECT_TRUE(child.ActiveInHierarchy());
    child.transform().SetParent(&off.transform());
    // Only the state derived from the parents changes; the child's own flag stays set.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

}  // namespace
