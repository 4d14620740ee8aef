#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexturePool.h"

namespace Engine {

class Camera;
class GraphicsDevice;
class Renderer;
class RenderTexture;
class Runtime;

/// Renders the frames of a runtime on a graphics device, at the render step of each frame:
/// every enabled camera of an active object by depth (its renderers, then its image effects),
/// then the screen-space renderers (UI) over all of them. The queue of each camera and of the
/// overlay stays readable until the next frame. While it exists it is the current pipeline
/// that `Camera::Render` and `Graphics` use.
class RenderPipeline {
public:
    RenderPipeline(Runtime& runtime, GraphicsDevice& device);
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// The most recently made pipeline still alive, or null.
    static RenderPipeline* Current();

    GraphicsDevice& Device() { return m_device; }
    RenderTexturePool& Pool() { return m_pool; }

    /// What the render step runs; callable directly by tests and tools.
    void RenderFrame();
    /// One camera into its target, image effects included.
    void RenderCamera(Camera& camera);

    /// Fills the camera's queue with what it would draw now, without drawing it.
    const RenderQueue& SubmitCamera(const Camera& camera);
    /// What the camera drew (or was submitted) last, or null if it has not drawn since the
    /// pipeline was made.
    const RenderQueue* QueueOf(const Camera& camera) const;
    const RenderQueue& OverlayQueue() const { return m_overlay; }
    /// Draw calls issued during the last frame (queue batches, blits and textured rects).
    int DrawCallsLastFrame() const { return m_drawCallsLastFrame; }

    // Used by `Graphics`.
    void SetTarget(RenderTexture* target);
    RenderTexture* Target() const { return m_target; }
    void Blit(const class Texture& source, RenderTexture* destination, const class Material* material);
    void BlitRegion(const class Texture& source, RenderTexture* destination,
                    const class Material* material, const struct Rect& pixels);
    void CopyRegion(RenderTexture* from, const struct Rect& pixels, RenderTexture& to);
    void DrawTexture(const struct Rect& rect, const class Texture& texture);
    void PushMatrix();
    void PopMatrix();
    void LoadMatrix(const Matrix4& toClip);

private:
    void CollectRenderers();
    void DrawCamera(Camera& camera, RenderTexture* target);
    Matrix4 CurrentMatrix() const;
    /// Clears the screen to black unless something has written all of it this frame.
    void ClearScreenIfUnwritten();

    Runtime& m_runtime;
    GraphicsDevice& m_device;
    RenderPipeline* m_previous;
    int m_hook;
    RenderTexturePool m_pool;
    std::vector<Renderer*> m_renderers;  // this frame's, gathered at its start
    bool m_inFrame = false;
    bool m_screenWritten = false;  // this frame, all of it
    std::unordered_map<ObjectId, RenderQueue, ObjectIdHash> m_queues;
    RenderQueue m_overlay;
    RenderTexture* m_target = nullptr;  // null: the screen
    std::vector<Matrix4> m_matrixStack;
    bool m_hasMatrix = false;  // false: the current target's pixels
    Matrix4 m_matrix{1};
    int m_drawCalls = 0;
    int m_drawCallsLastFrame = 0;
};

}  // namespace Engine
