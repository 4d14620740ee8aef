#include "game/gameplay/PlayAreaCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Tarvo {

float PlayAreaCamera::OrthographicSizeFor(Engine::Vector2 p_playArea, float p_aspect) {
    const float half = p_playArea.y / 2;
    if (!(p_aspect > 0) || !(p_playArea.x > 0)) return half;
    return std::max(half, p_playArea.x / 2 / p_aspect);
}

void PlayAreaCamera::Awake() {
    Fit();
}

// After the frame's updates, so that the frame draws with the window's shape of this frame.
void PlayAreaCamera::LateUpdate() {
    Fit();
}

void PlayAreaCamera::Fit() {
    if (Engine::Camera* camera = gameObject().GetComponent<Engine::Camera>())
        camera->m_orthographicSize = OrthographicSizeFor(m_playArea, camera->Aspect());
}

}  // namespace Tarvo
