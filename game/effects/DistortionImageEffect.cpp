#include "game/effects/DistortionImageEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Tarvo {

using Engine::Camera;
using Engine::Graphics;
using Engine::Screen;

void DistortionImageEffect::Start() {
    mCamera = gameObject().GetComponent<Camera>();
    if (mCamera) mCamera->m_depthTextureMode |= Engine::kDepthTextureDepth;
}

void DistortionImageEffect::OnDisable() { compositeMaterial.reset(); }

Engine::Vector2 DistortionImageEffect::BufferSize(int screenWidth, int screenHeight, Factor f) {
    const int divisor = static_cast<int>(f);
    return {float(screenWidth / divisor), float(screenHeight / divisor)};
}

void DistortionImageEffect::CreateEffectCamera() {
    Engine::GameObject& object = Engine::GameObject::Create("DistortionCam");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetEnabled(false);  // renders only when asked
    object.transform().SetParent(&transform(), false);
    effectCamera = &camera;
}

void DistortionImageEffect::EnforceCamera() {
    if (!effectCamera) return;
    Camera& camera = *effectCamera;
    if (mCamera) camera.CopyFrom(*mCamera);
    camera.m_renderingPath = Engine::RenderingPath::Forward;
    camera.m_cullingMask = distortionLayers;
    camera.m_depthTextureMode = Engine::kDepthTextureNone;
    camera.m_useOcclusionCulling = false;
    camera.m_backgroundColor = {0.5f, 0.5f, 1.0f, 0.0f};
    camera.m_clearFlags = Engine::CameraClearFlags::SolidColor;
}

void DistortionImageEffect::OnRenderImage(Engine::RenderTexture& source,
                                          Engine::RenderTexture* destination) {
    if (!IsActiveAndEnabled() || !compositeShader) {
        if (!compositeShader)
            Engine::Log::Info("DistortionImageEffect: composite shader not assigned");
        Graphics::Blit(source, destination);
        return;
    }
    if (!compositeMaterial) compositeMaterial = std::make_shared<Engine::Material>(compositeShader);
    if (!effectCamera) CreateEffectCamera();

    const Engine::Vector2 size = BufferSize(Screen::Width(), Screen::Height(), factor);
    std::shared_ptr<Engine::RenderTexture> buffer =
        Graphics::GetTemporary(int(size.x), int(size.y), false);
    EnforceCamera();
    effectCamera->m_targetTexture = buffer;
    effectCamera->Render();

    // "_MainTex" is bound to the source by the blit itself.
    Engine::Material& material = *compositeMaterial;
    material.SetTexture("_DistortionRT", buffer);
    material.SetFloat("_DistortionScale", distortionScale);
    Graphics::Blit(source, destination, material);

    if (debugOptions.debugDrawBuffers) {
        Graphics::PushMatrix();
        Graphics::LoadPixelMatrix(0, float(Screen::Width()), float(Screen::Height()), 0);
        Graphics::DrawTexture({0, 0, 128, 128}, *buffer);
        Graphics::PopMatrix();
    }
    Graphics::ReleaseTemporary(buffer);
}

}  // namespace Tarvo
