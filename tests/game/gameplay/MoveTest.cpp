/*
 * Drives lines across the ring's centre with fixed 0.25 s frames and checks where they are. Launch
 * builds a line on the launch circle and calls Init after placing and turning it; Step then
 * advances the engine, and ExpectAt compares the position reached. With exact quarter seconds,
 * each distance is simply speed times time.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/Move.h"
#include "support/EngineTest.h"

using Engine::GameObject;
using Tarvo::Move;

namespace {

class MoveTest : public EngineTest {
protected:
    // A line launched like the wave step does: on the launch circle, rotated by its angle.
    Move& Launch(float degrees, float radius, float speed, float reverse) {
        GameObject& line = GameObject::Create("Line");
        float a = glm::radians(degrees);
        line.transform().SetPosition({std::cos(a) * radius, std::sin(a) * radius, 0});
        line.transform().SetRotation(degrees);
        Move& move = line.AddComponent<Move>();
        move.Init(speed, reverse);
        return move;
    }
    void ExpectAt(const Move& m, float x, float y) {
        EXPECT_NEAR(m.transform().Position().x, x, 1e-3);
        EXPECT_NEAR(m.transform().Position().y, y, 1e-3);
    }
};

// Four frames are one second, so 14 - 5 = 9; eight more cover 10 units and end at -1, past the
// centre.
TEST_F(MoveTest, OneWayLineCrossesTheCentreAndIsNeverRemoved) {
    backend.SetStep(0.25f);
    Move& line = Launch(90, 14, 5, 0);
    Step(4);
    ExpectAt(line, 0, 9);
    Step(8);
    ExpectAt(line, 0, -1);
    // The Ref tests false once its object is gone, so it can be asked after a removal.
    Engine::Ref<GameObject> ref(line.gameObject());
    Step(200);
    EXPECT_TRUE(ref);
}

TEST_F(MoveTest, ReturningLineTurnsBackInTheFrameItsClockPassesAndGoesAfterTenSeconds) {
    backend.SetStep(0.25f);
    Move& line = Launch(0, 14, 4, 2);
    Step(8);  // clock exactly 2: still inbound
    ExpectAt(line, 6, 0);
    Step(1);  // clock passes 2: this frame already moves outwards
    ExpectAt(line, 7, 0);
    Step(3);
    ExpectAt(line, 10, 0);

    Engine::Ref<GameObject> ref(line.gameObject());
    // The 40th frame ends at exactly 10 s: 28 outward steps of one unit lead from 10 to 38.
    Step(28);  // clock exactly 10: still there
    ASSERT_TRUE(ref);
    ExpectAt(line, 38, 0);
    Step(1);
    EXPECT_FALSE(ref);
}

TEST_F(MoveTest, LineWithoutInitStaysPut) {
    GameObject& line = GameObject::Create("Line");
    line.transform().SetPosition({3, 4, 0});
    Move& move = line.AddComponent<Move>();
    Step(10);
    ExpectAt(move, 3, 4);
}

}  // namespace
