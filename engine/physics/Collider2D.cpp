#include "engine/physics/Collider2D.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// A collider can be deleted without OnDisable when an OnDisable before it reactivates its object
// during removal; leaving here keeps the world from holding a dangling pointer.
Collider2D::~Collider2D() {
    if (m_world) m_world->Remove(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(Runtime::Current())) world->Add(*this);
}

void Collider2D::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

}  // namespace Engine
