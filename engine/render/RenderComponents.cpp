/*
 * Hands the render component types to the registry it is given, one call per type.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// The registry is passed in by the caller, so each registry that must know these types needs its
// own call.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<AnimationPlayer>();
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<ParticleSystem>();
    registry.Register<SpriteRenderer>();
}

}  // namespace Engine
