/*
 * Puts the engine's built-in component classes into a registry, each under its class name, so that
 * a "type" in a scene or prefab file can be turned into a component. The area functions do not
 * depend on each other, and running one again changes nothing, since the registry accepts the same
 * class twice. They must have run before such a file is read: `HierarchyReader` refuses a
 * component type its registry does not know.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfFontAsset.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // `Register` needs the complete class, to check that it can be made without arguments and to
    // build its field reader, so the class's header must be included above.
    registry.Register<AnimationPlayer>();
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<ParticleSystem>();
    registry.Register<SpriteRenderer>();
}

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Button>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<CanvasScaler>();
    registry.Register<EventSystem>();
    registry.Register<Graphic>();
    registry.Register<GridLayoutGroup>();
    registry.Register<Image>();
    registry.Register<RectTransform>();
    registry.Register<SdfText>();
    registry.Register<Slider>();
    registry.Register<Text>();
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider2D>();
    registry.Register<CapsuleCollider2D>();
    registry.Register<CircleCollider2D>();
}

// A class added to one of the three areas is covered here; a new area needs its own call.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
}

}  // namespace Engine
