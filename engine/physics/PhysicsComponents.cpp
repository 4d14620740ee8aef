/*
 * Registers the concrete collider kinds; the base Collider2D is left out, as its protected
 * constructor keeps it from being created by itself.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>();
    registry.Register<CapsuleCollider2D>();
    registry.Register<CircleCollider2D>();
}

}  // namespace Engine
