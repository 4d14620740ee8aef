/*
 * Draws the distortion layers with a second camera into a reduced buffer, then redraws the image
 * through a shader that reads that buffer. `PlanFrame` measures what the layers cover and answers
 * whether the frame needs no pass, a whole one or one in place. `OnRenderImage` and
 * `OnRenderInPlace` composite with the buffer it left, render one themselves if there is none, and
 * release it afterwards. `m_buffer` and `m_displaced` carry the result from the plan to the
 * composite.
 */
#include "game/effects/DistortionImageEffect.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"

namespace Tarvo {

using Engine::Camera;
using Engine::Graphics;
using Engine::Rect;
using Engine::Screen;

namespace {

constexpr const char* kMissingShader = "DistortionImageEffect: composite shader not assigned";
// Beyond this share of the screen a whole pass, which needs no copy, costs less than one in
// place.
constexpr float kInPlaceShare = 0.5f;

}  // namespace

void DistortionImageEffect::Start() {
    mCamera = gameObject().GetComponent<Camera>();
    if (mCamera) mCamera->m_depthTextureMode |= Engine::kDepthTextureDepth;
}

void DistortionImageEffect::OnDisable() {
    // `Prepare` makes the material again when the effect is next used; the effect camera is kept.
    compositeMaterial.reset();
    ReleaseBuffer();
}

Engine::Vector2 DistortionImageEffect::BufferSize(int screenWidth, int screenHeight, Factor f) {
    // The factor's value is the divisor, and the division drops the remainder: a value of 2 turns
    // 1125 x 2001 into 562 x 1000.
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
    // The copy comes first so that the settings below override it. It is repeated at each call, so
    // the effect camera follows changes to the main one.
    if (mCamera) camera.CopyFrom(*mCamera);
    camera.m_renderingPath = Engine::RenderingPath::Forward;
    camera.m_cullingMask = distortionLayers;
    camera.m_depthTextureMode = Engine::kDepthTextureNone;
    camera.m_useOcclusionCulling = false;
    camera.m_backgroundColor = {0.5f, 0.5f, 1.0f, 0.0f};
    camera.m_clearFlags = Engine::CameraClearFlags::SolidColor;
}

// Bounds of the effect camera's queued vertices, in whole screen pixels. The queue must already be
// filled, by `SubmitCamera` or `Render`. The result is empty when there is no pipeline, camera or
// vertex to measure, or when everything lies off screen.
Rect DistortionImageEffect::DisplacedPixels() const {
    const Engine::RenderPipeline* pipeline = Engine::RenderPipeline::Current();
    const Engine::RenderQueue* queue =
        pipeline && effectCamera ? pipeline->QueueOf(*effectCamera) : nullptr;
    if (!queue || queue->Items().empty()) return {};
    const Engine::Matrix4 toClip = effectCamera->WorldToClip();
    Engine::Vector2 low{std::numeric_limits<float>::max()}, high{-low};
    for (const Engine::Vertex& v : queue->Vertices()) {
        // x and y are used without dividing by w, which holds while w is 1, as with an
        // orthographic projection.
        const Engine::Vector4 clip = toClip * Engine::Vector4(v.position, 0, 1);
        low = glm::min(low, Engine::Vector2(clip));
        high = glm::max(high, Engine::Vector2(clip));
    }
    // Buffer texels, one more each way for the filtering that reads a neighbour, then pixels.
    const Engine::Vector2 texels = BufferSize(Screen::Width(), Screen::Height(), factor);
    // Clip -1..1 maps to 0..`texels`. On a buffer 100 wide, clip -0.5..0.5 covers 25..75 and
    // widens to 24..76; on a screen 200 wide that becomes pixels 48..152.
    const Engine::Vector2 from = glm::max(glm::floor((low + 1.0f) * 0.5f * texels) - 1.0f,
                                          Engine::Vector2(0));
    const Engine::Vector2 to = glm::min(glm::ceil((high + 1.0f) * 0.5f * texels) + 1.0f, texels);
    // Bounds wholly off screen cross over after the clamping: clip x from 1.5 on a buffer 100 wide
    // gives `from` 124 and `to` 100.
    if (to.x <= from.x || to.y <= from.y) return {};
    // A ratio of the real sizes, not the factor, because `BufferSize` rounds down: 1125 pixels
    // over 562 texels is slightly more than 2.
    const Engine::Vector2 pixels = ScreenPixels() / texels;
    const Engine::Vector2 min = glm::floor(from * pixels), max = glm::ceil(to * pixels);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Engine::Vector2 DistortionImageEffect::ScreenPixels() {
    return {float(Screen::Width()), float(Screen::Height())};
}

void DistortionImageEffect::Prepare() {
    if (!compositeMaterial) compositeMaterial = std::make_shared<Engine::Material>(compositeShader);
    if (!effectCamera) CreateEffectCamera();
    // Returns a buffer that an earlier frame rendered but never composited, before another is
    // requested.
    ReleaseBuffer();
}

void DistortionImageEffect::RenderBuffer() {
    Prepare();
    const Engine::Vector2 size = BufferSize(Screen::Width(), Screen::Height(), factor);
    m_buffer = Graphics::GetTemporary(int(size.x), int(size.y), false);
    EnforceCamera();
    // Set after `EnforceCamera`, whose copy of the main camera could otherwise replace the target.
    effectCamera->m_targetTexture = m_buffer;
    effectCamera->Render();
    // Measured here as well, so that a composite reached without `PlanFrame` has its bounds.
    m_displaced = DisplacedPixels();
}

void DistortionImageEffect::ReleaseBuffer() {
    if (m_buffer) Graphics::ReleaseTemporary(m_buffer);
    // An empty `m_buffer` is what tells both composites to render a new one, so it must not
    // outlive the release.
    m_buffer.reset();
}

Engine::ImageEffectPass DistortionImageEffect::PlanFrame() {
    if (Engine::ReducedMotion::Active()) return Engine::ImageEffectPass::PassThrough;
    if (!compositeShader) {
        Engine::Log::Info(kMissingShader);
        return Engine::ImageEffectPass::PassThrough;
    }
    // What the layers would draw decides before anything is drawn: with nothing, the frame
    // neither clears the buffer nor composites.
    Prepare();
    // The queue depends on the camera's view and layer mask, so these are set before it is
    // submitted.
    EnforceCamera();
    m_displaced = {};
    if (Engine::RenderPipeline* pipeline = Engine::RenderPipeline::Current()) {
        pipeline->SubmitCamera(*effectCamera);
        m_displaced = DisplacedPixels();
    }
    const float area = m_displaced.width * m_displaced.height;
    if (area <= 0 && !debugOptions.debugDrawBuffers) return Engine::ImageEffectPass::PassThrough;
    RenderBuffer();
    const Engine::Vector2 screen = ScreenPixels();
    // Debug drawing forces the whole pass, the only one that calls `DebugDraw`. On a 1000 x 2000
    // screen the limit is 1,000,000 pixels: an area of 600 x 1500 stays in place, and so does
    // exactly half the screen.
    if (debugOptions.debugDrawBuffers || area > kInPlaceShare * screen.x * screen.y)
        return Engine::ImageEffectPass::Whole;
    return Engine::ImageEffectPass::InPlace;
}

void DistortionImageEffect::OnRenderImage(Engine::RenderTexture& source,
                                          Engine::RenderTexture* destination) {
    if (!IsActiveAndEnabled() || !compositeShader) {
        if (!compositeShader) Engine::Log::Info(kMissingShader);
        // The image must still reach the destination when there is nothing to apply.
        Graphics::Blit(source, destination);
        return;
    }
    if (!m_buffer) RenderBuffer();
    // "_MainTex" is bound to the source by the blit itself.
    Engine::Material& material = *compositeMaterial;
    material.SetTexture("_DistortionRT", m_buffer);
    material.SetFloat("_DistortionScale", distortionScale);
    Graphics::Blit(source, destination, material);
    // Must come before the release, since it draws from `m_buffer`.
    if (debugOptions.debugDrawBuffers) DebugDraw();
    ReleaseBuffer();
}

void DistortionImageEffect::OnRenderInPlace(Engine::RenderTexture* target) {
    // No blit is needed here: the target already holds the image.
    if (!IsActiveAndEnabled() || !compositeShader) return;
    if (!m_buffer) RenderBuffer();
    const Engine::Vector2 size =
        target ? Engine::Vector2(target->Width(), target->Height()) : ScreenPixels();
    // The shader reads up to `distortionScale` of the image away, plus a texel for filtering.
    const Engine::Vector2 reach = glm::ceil(std::abs(distortionScale) * size) + 1.0f;
    // The copy has to include the pixels the shader fetches from outside the drawn area. With a
    // scale of 0.25 on a width of 1000 the reach is 251, so drawing x 400..600 copies 149..851.
    const Engine::Vector2 low = glm::max(m_displaced.Min() - reach, Engine::Vector2(0));
    const Engine::Vector2 high = glm::min(m_displaced.Max() + reach, size);
    std::shared_ptr<Engine::RenderTexture> copy =
        Graphics::GetTemporary(int(size.x), int(size.y), false);
    // The target cannot be read while it is being drawn to, so the shader samples this copy. Only
    // the widened region is filled.
    Graphics::CopyRegion(target, {low.x, low.y, high.x - low.x, high.y - low.y}, *copy);
    Engine::Material& material = *compositeMaterial;
    material.SetTexture("_DistortionRT", m_buffer);
    material.SetFloat("_DistortionScale", distortionScale);
    // Draws just the displaced pixels; the margin around them was copied for reading only.
    Graphics::BlitRegion(*copy, target, material, m_displaced);
    Graphics::ReleaseTemporary(copy);
    ReleaseBuffer();
}

void DistortionImageEffect::DebugDraw() const {
    Graphics::PushMatrix();
    // Bottom is the screen height and top is 0, so y runs downwards and the 128-pixel square sits
    // in the top left corner.
    Graphics::LoadPixelMatrix(0, float(Screen::Width()), float(Screen::Height()), 0);
    Graphics::DrawTexture({0, 0, 128, 128}, *m_buffer);
    Graphics::PopMatrix();
}

}  // namespace Tarvo
