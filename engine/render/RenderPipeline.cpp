/*
 * Draws a frame when the runtime reaches its render stage: cameras in depth order, then the
 * screen-space overlay on top. Each camera gathers its renderers into a queue, draws it, and
 * passes the picture through its image effects. The pipeline tracks the current target and whether
 * the screen has been written this frame, so the black clear happens only when something needs it.
 * Effects and other drawing code should go through the methods here and not straight to the
 * device, or that state and the draw call count go stale.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

RenderPipeline* g_current = nullptr;

}  // namespace

// The earlier pipeline is remembered and restored on destruction, so nested pipelines must be
// destroyed in reverse order of creation.
RenderPipeline::RenderPipeline(Runtime& runtime, GraphicsDevice& device)
    : m_runtime(runtime), m_device(device), m_previous(g_current) {
    g_current = this;
    m_hook = runtime.AddStageHook(FrameStage::Render, [this] { RenderFrame(); });
}

RenderPipeline::~RenderPipeline() {
    // The hook captures this, so it must not outlive the pipeline.
    m_runtime.RemoveStageHook(m_hook);
    g_current = m_previous;
}

RenderPipeline* RenderPipeline::Current() { return g_current; }

// Gathered once per frame; outside a frame, RenderCamera and SubmitCamera gather again so as not
// to use pointers from an earlier one.
void RenderPipeline::CollectRenderers() {
    m_renderers.clear();
    for (Renderer* r : m_runtime.FindObjectsOfType<Renderer>())
        if (r->Enabled()) m_renderers.push_back(r);
}

void RenderPipeline::RenderFrame() {
    m_drawCalls = 0;
    m_inFrame = true;
    CollectRenderers();
    m_device.BeginFrame();
    // The screen is cleared to black only if nothing else writes all of it first.
    m_screenWritten = false;

    std::vector<Camera*> cameras;
    for (Camera* c : m_runtime.FindObjectsOfType<Camera>())
        if (c->Enabled()) cameras.push_back(c);
    // The stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
    for (Camera* camera : cameras) RenderCamera(*camera);

    m_overlay.Clear();
    for (Renderer* r : m_renderers)
        if (r->Space() == RenderSpace::Screen)
            SafeCall(r->gameObject(), "Submit", [&] { r->Submit(m_overlay, nullptr); });
    m_overlay.Finish();
    // Covers a frame in which no camera wrote the screen, so the overlay does not land on old
    // contents.
    ClearScreenIfUnwritten();
    if (!m_overlay.Items().empty()) {
        SetTarget(nullptr);
        // Overlay coordinates are pixels from the bottom left: on an 800 by 600 screen, (400, 300)
        // falls in the centre of clip space.
        m_device.Draw(m_overlay, glm::ortho(0.0f, float(Screen::Width()), 0.0f,
                                            float(Screen::Height()), -1.0f, 1.0f));
        m_drawCalls += int(m_overlay.Batches().size());
    }
    m_device.EndFrame();
    m_pool.EndFrame();
    m_inFrame = false;
    m_drawCallsLastFrame = m_drawCalls;
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!m_inFrame) CollectRenderers();
    RenderTexture* finalTarget = camera.m_targetTexture.get();
    struct Planned {
        ImageEffect* effect;
        ImageEffectPass pass;
    };
    std::vector<Planned> effects;
    size_t wholePasses = 0;
    for (ImageEffect* e : camera.gameObject().GetComponents<ImageEffect>()) {
        if (!e->IsActiveAndEnabled()) continue;
        // If PlanFrame does not get to return a value, the effect counts as a whole pass.
        ImageEffectPass pass = ImageEffectPass::Whole;
        SafeCall(e->gameObject(), "PlanFrame", [&] { pass = e->PlanFrame(); });
        if (pass == ImageEffectPass::PassThrough) continue;
        effects.push_back({e, pass});
        wholePasses += pass == ImageEffectPass::Whole;
    }
    // The image lives in a pool texture until the last whole pass writes the camera's target;
    // drawn in order, it needs no depth buffer.
    const Vector2 size = camera.TargetSize();
    // With no whole pass planned, the camera draws straight into its final target and no pool
    // texture is taken.
    std::shared_ptr<RenderTexture> image =
        wholePasses ? m_pool.Get(int(size.x), int(size.y)) : nullptr;
    DrawCamera(camera, image ? image.get() : finalTarget);
    for (const Planned& planned : effects) {
        ImageEffect& effect = *planned.effect;
        if (planned.pass == ImageEffectPass::InPlace) {
            SafeCall(effect.gameObject(), "OnRenderInPlace",
                     [&] { effect.OnRenderInPlace(image ? image.get() : finalTarget); });
            continue;
        }
        // Counts down to the pass that writes the final target. With two whole passes the camera
        // draws into A, the first turns A into B, and the second writes B to the target. In-place
        // effects after that find no image and work on the target itself.
        const bool last = --wholePasses == 0;
        // Taken before the current image is released, so an effect does not read and write the
        // same texture.
        std::shared_ptr<RenderTexture> next = last ? nullptr : m_pool.Get(int(size.x), int(size.y));
        RenderTexture* destination = last ? finalTarget : next.get();
        SafeCall(effect.gameObject(), "OnRenderImage",
                 [&] { effect.OnRenderImage(*image, destination); });
        m_pool.Release(image);
        image = next;
    }
}

void RenderPipeline::DrawCamera(Camera& camera, RenderTexture* target) {
    // The camera's own target decides the projection; a pass into a stand-in of the same size
    // sees the same picture.
    std::shared_ptr<RenderTexture> ownTarget = camera.m_targetTexture;
    const bool clearsColor = camera.m_clearFlags == CameraClearFlags::SolidColor;
    // A camera that keeps the colour draws over what is there, so the screen needs defined
    // contents first. This must come before SetTarget, as the clear switches the target to the
    // screen.
    if (!target && !clearsColor) ClearScreenIfUnwritten();
    SetTarget(target);
    if (camera.m_clearFlags != CameraClearFlags::Nothing)
        m_device.Clear(clearsColor, true, camera.m_backgroundColor);
    if (!target && clearsColor) m_screenWritten = true;
    const RenderQueue& queue = SubmitCamera(camera);
    // An empty queue skips the draw, but the target has still been set and cleared.
    if (!queue.Items().empty()) m_device.Draw(queue, camera.WorldToClip());
    m_drawCalls += int(queue.Batches().size());
}

const RenderQueue& RenderPipeline::SubmitCamera(const Camera& camera) {
    if (!m_inFrame) CollectRenderers();
    // Each camera has its own queue, refilled on every submit and kept afterwards for QueueOf.
    RenderQueue& queue = m_queues[camera.Id()];
    queue.Clear();
    for (Renderer* r : m_renderers)
        if (r->Space() == RenderSpace::World && r->IsActiveAndEnabled() &&
            camera.m_cullingMask.Contains(r->gameObject().Layer()))
            SafeCall(r->gameObject(), "Submit", [&] { r->Submit(queue, &camera); });
    // Must follow the last Submit and come before the batches are read.
    queue.Finish();
    return queue;
}

// Null until the camera has been submitted once; after that, the contents of its latest submit.
const RenderQueue* RenderPipeline::QueueOf(const Camera& camera) const {
    auto it = m_queues.find(camera.Id());
    return it == m_queues.end() ? nullptr : &it->second;
}

void RenderPipeline::SetTarget(RenderTexture* target) {
    // Remembered because CurrentMatrix takes its size from the target.
    m_target = target;
    m_device.SetTarget(target);
}

void RenderPipeline::Blit(const Texture& source, RenderTexture* destination,
                          const Material* material) {
    m_target = destination;
    m_device.Blit(source, destination, material);
    // A whole blit covers the screen, so it counts as the first write and needs no clear before
    // it.
    if (!destination) m_screenWritten = true;
    ++m_drawCalls;
}

void RenderPipeline::ClearScreenIfUnwritten() {
    // Outside a frame this does nothing, so drawing then does not wipe the screen.
    if (!m_inFrame || m_screenWritten) return;
    SetTarget(nullptr);
    m_device.Clear(true, true, Color::Black());
    m_screenWritten = true;
}

void RenderPipeline::BlitRegion(const Texture& source, RenderTexture* destination,
                                const Material* material, const Rect& pixels) {
    // A region leaves the rest of the screen untouched, so the clear has to come first. It also
    // resets m_target, which is why the destination is stored afterwards.
    if (!destination) ClearScreenIfUnwritten();
    m_target = destination;
    m_device.BlitRegion(source, destination, material, pixels);
    ++m_drawCalls;
}

void RenderPipeline::CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) {
    // Reading the screen before anything has written it would copy leftovers from earlier.
    if (!from) ClearScreenIfUnwritten();
    m_target = from;
    m_device.CopyRegion(from, pixels, to);
}

Matrix4 RenderPipeline::CurrentMatrix() const {
    // Without a loaded matrix, coordinates are pixels of the current target, so the result changes
    // with each target switch.
    if (m_hasMatrix) return m_matrix;
    float w = m_target ? float(m_target->Width()) : float(Screen::Width());
    float h = m_target ? float(m_target->Height()) : float(Screen::Height());
    return glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
}

void RenderPipeline::DrawTexture(const Rect& rect, const Texture& texture) {
    if (!m_target) ClearScreenIfUnwritten();
    m_device.DrawTexture(rect, texture, CurrentMatrix());
    ++m_drawCalls;
}

void RenderPipeline::PushMatrix() {
    // An all-zero matrix marks that none was loaded; PopMatrix turns it back into that state.
    // Pushing leaves the current matrix in force.
    m_matrixStack.push_back(m_hasMatrix ? m_matrix : Matrix4(0));
}

void RenderPipeline::PopMatrix() {
    // A pop without a matching push changes nothing.
    if (m_matrixStack.empty()) return;
    m_matrix = m_matrixStack.back();
    m_hasMatrix = m_matrix != Matrix4(0);
    m_matrixStack.pop_back();
}

// Replaces the current matrix without multiplying; push first if the old one is needed again.
void RenderPipeline::LoadMatrix(const Matrix4& toClip) {
    m_matrix = toClip;
    m_hasMatrix = true;
}

}  // namespace Engine
