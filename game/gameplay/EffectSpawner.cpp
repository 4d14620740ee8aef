/*
 * Copies an effect template to a place and hands its SkinColorDisplay, if it has one, the colour
 * type; an empty template spawns nothing.
 */
#include "game/gameplay/EffectSpawner.h"

#include "engine/core/Instantiate.h"
#include "game/gameplay/SkinColorDisplay.h"

namespace Tarvo {

void SpawnEffect(const Engine::Ref<Engine::GameObject>& p_template, const Engine::Transform& where,
                 int p_type) {
    if (!p_template) return;
    Engine::GameObject& copy = Engine::Instantiate(*p_template, where.Position(), where.Rotation());
    if (auto* display = copy.GetComponent<SkinColorDisplay>()) display->SetType(p_type);
}

}  // namespace Tarvo
