/*
 * Resizes the tiled sprite after the frame's updates, from the camera's view, the object's
 * distance from its centre and the margin.
 */
#include "game/gameplay/BackgroundFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarvo {

void BackgroundFill::LateUpdate() {
    Engine::SpriteRenderer* sprite = gameObject().GetComponent<Engine::SpriteRenderer>();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!sprite || !camera) return;
    const float height = 2 * camera->m_orthographicSize;
    const Engine::Vector2 view{height * camera->Aspect(), height};
    // Around the object, which may stand off the camera's centre.
    const Engine::Vector2 offset = glm::abs(Engine::Vector2(transform().Position()) -
                                            Engine::Vector2(camera->transform().Position()));
    const Engine::Vector3 scale = transform().LossyScale();
    // The sprite grows evenly about its object, so offset and margin count twice: a view of 10
    // with both at 1 needs 14.
    const Engine::Vector2 reach = view + 2.0f * (offset + Engine::Vector2(m_margin));
    sprite->m_drawMode = Engine::SpriteRenderer::DrawMode::Tiled;
    // The size is divided by the scale that will multiply it; the lower bound prevents division by
    // zero.
    sprite->m_size = {reach.x / std::max(std::abs(scale.x), 1e-6f),
                      reach.y / std::max(std::abs(scale.y), 1e-6f)};
}

}  // namespace Tarvo
