/*
 * Builds the ring with its two ball triggers and the lines that cross the centre, then adds up the
 * contacts the balls have counted. The constructor only places things: afterwards the movers' own
 * updates advance the workload, so running engine frames is enough to drive it.
 */
#include "TriggerWorkload.h"

#include "EnterCounter.h"
#include "LineMover.h"
#include "RingSpinner.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Bench {

TriggerWorkload::TriggerWorkload(Engine::PhysicsWorld& world, int lines) {
    world.SetLayerCollision(kLineLayer, kLineLayer, false);

    Engine::GameObject& ring = Engine::GameObject::Create("Ring");
    ring.AddComponent<RingSpinner>();
    for (int side = 0; side < 2; ++side) {
        Engine::GameObject& ball = Engine::GameObject::Create(side == 0 ? "Ball0" : "Ball1");
        ball.transform().SetParent(&ring.transform());
        ball.transform().SetLocalPosition({side == 0 ? 1.5f : -1.5f, 0, 0});
        ball.AddComponent<Engine::CircleCollider2D>().m_radius = 0.2f;
        m_balls[side] = ball.AddComponent<EnterCounter>();
    }

    for (int i = 0; i < lines; ++i) {
        Engine::GameObject& line = Engine::GameObject::Create("Line");
        line.SetLayer(kLineLayer);
        line.AddComponent<Engine::BoxCollider2D>().m_size = {0.08f, 1.2f};
        line.AddComponent<LineMover>().Place(i * LineMover::kGoldenAngle,
                                             LineMover::kPathLength * i / lines);
    }
}

long TriggerWorkload::Enters() const {
    long enters = 0;
    for (const Engine::Ref<EnterCounter>& ball : m_balls)
        if (ball) enters += ball->Enters();
    return enters;
}

}  // namespace Bench
