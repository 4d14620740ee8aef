#include "engine/render/Camera.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

// Enabled cameras of active objects in the order they were enabled: the main camera is asked
// for every frame, and a walk of every component of the runtime for it cost half of a headless
// frame. Entries of dead cameras resolve to null.
struct CameraList {
    std::vector<Ref<Camera>> cameras;
};

std::vector<Ref<Camera>>& EnabledCameras() {
    return Runtime::Current().Extension<CameraList>().cameras;
}

}  // namespace

void Camera::OnEnable() { EnabledCameras().emplace_back(this); }

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return c.Get() == this || !c; });
}

void Camera::CopyFrom(const Camera& other) {
    m_orthographicSize = other.m_orthographicSize;
    m_clearFlags = other.m_clearFlags;
    m_backgroundColor = other.m_backgroundColor;
    m_cullingMask = other.m_cullingMask;
    m_depth = other.m_depth;
    m_nearClip = other.m_nearClip;
    m_farClip = other.m_farClip;
    m_renderingPath = other.m_renderingPath;
    m_depthTextureMode = other.m_depthTextureMode;
    m_useOcclusionCulling = other.m_useOcclusionCulling;
    m_targetTexture = other.m_targetTexture;
    transform().SetPosition(other.transform().Position());
    transform().SetRotation(other.transform().Rotation());
}

void Camera::Render() {
    if (RenderPipeline* pipeline = RenderPipeline::Current()) pipeline->RenderCamera(*this);
}

Vector2 Camera::TargetSize() const {
    if (m_targetTexture)
        return {float(m_targetTexture->Width()), float(m_targetTexture->Height())};
    return {float(Screen::Width()), float(Screen::Height())};
}

float Camera::Aspect() const {
    Vector2 size = TargetSize();
    return size.x / size.y;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Matrix4 world = glm::translate(Matrix4(1), t.Position());
    world = glm::rotate(world, glm::radians(t.Rotation()), Vector3(0, 0, 1));
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float h = m_orthographicSize;
    const float w = h * Aspect();
    // The camera looks down +z: depths from near to far lie in front of it.
    return glm::ortho(-w, w, -h, h, -m_nearClip, -m_farClip);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector4 view = ViewMatrix() * Vector4(world, 1);
    Vector4 clip = ProjectionMatrix() * view;
    Vector2 size = TargetSize();
    return {(clip.x + 1) * 0.5f * size.x, (clip.y + 1) * 0.5f * size.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 size = TargetSize();
    const float h = m_orthographicSize;
    const float w = h * Aspect();
    Vector4 view{(screen.x / size.x * 2 - 1) * w, (screen.y / size.y * 2 - 1) * h, screen.z, 1};
    return Vector3(glm::inverse(ViewMatrix()) * view);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (const Ref<Camera>& c : EnabledCameras())
        if (c && (!best || c->m_depth < best->m_depth)) best = c.Get();
    return best;
}

}  // namespace Engine
