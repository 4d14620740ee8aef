/*
 * A break spawns the effect and removes the object; the count event comes from OnDestroy, so
 * removal without a break is reported too.
 */
#include "game/gameplay/Destroyable.h"

#include "engine/core/Destroy.h"
#include "game/gameplay/EffectSpawner.h"
#include "game/messaging/DestroyableCountUpdateEvent.h"
#include "game/messaging/NotificationSystem.h"

namespace Tarvo {

void Destroyable::Start() {
    NotificationSystem::Subscribe(this);
}

void Destroyable::TriggerDestroy() {
    SpawnEffect(m_fx, transform(), m_type);
    Engine::Destroy(gameObject());
}

void Destroyable::OnDestroy() {
    NotificationSystem::Publish(DestroyableCountUpdateEvent());
}

}  // namespace Tarvo
