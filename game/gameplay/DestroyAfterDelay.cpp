/*
 * Adds up frame time and removes the object in the first frame whose total reaches the delay.
 */
#include "game/gameplay/DestroyAfterDelay.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Tarvo {

void DestroyAfterDelay::Update() {
    _time += Engine::Time::DeltaTime();
    if (_time >= m_delay) Engine::Destroy(gameObject());
}

}  // namespace Tarvo
