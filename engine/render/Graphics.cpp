/*
 * Forwards each drawing call to whichever pipeline is current at that moment, so nothing is kept
 * here between calls except the fallback pool. Temporary targets take a separate path through
 * `PoolNow`, which yields a pool even when no pipeline runs.
 */
#include "engine/render/Graphics.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

// Serves temporary targets when no pipeline runs (headless tests of effects). Process-wide:
// a taken target's contents are undefined anyway, so engines may share its textures.
RenderTexturePool& FallbackPool() {
    static RenderTexturePool pool;
    return pool;
}

// Taking and releasing each look the pool up again, so a texture has to go back while the same
// pipeline is current as when it was taken; otherwise it reaches a different pool.
RenderTexturePool& PoolNow() {
    RenderPipeline* p = RenderPipeline::Current();
    return p ? p->Pool() : FallbackPool();
}

}  // namespace

// The null material asks for the plain copy; the overload below passes the address of a real one.
void Graphics::Blit(const Texture& source, RenderTexture* destination) {
    if (RenderPipeline* p = RenderPipeline::Current()) p->Blit(source, destination, nullptr);
}

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material& material) {
    if (RenderPipeline* p = RenderPipeline::Current()) p->Blit(source, destination, &material);
}

void Graphics::BlitRegion(const Texture& source, RenderTexture* destination,
                          const Material& material, const Rect& pixels) {
    if (RenderPipeline* p = RenderPipeline::Current())
        p->BlitRegion(source, destination, &material, pixels);
}

void Graphics::CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) {
    if (RenderPipeline* p = RenderPipeline::Current()) p->CopyRegion(from, pixels, to);
}

void Graphics::DrawTexture(const Rect& rect, const Texture& texture) {
    if (RenderPipeline* p = RenderPipeline::Current()) p->DrawTexture(rect, texture);
}

void Graphics::PushMatrix() {
    if (RenderPipeline* p = RenderPipeline::Current()) p->PushMatrix();
}

void Graphics::PopMatrix() {
    if (RenderPipeline* p = RenderPipeline::Current()) p->PopMatrix();
}

void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
    // The depth range -1 to 1 keeps z = 0 inside it. `LoadPixelMatrix(0, 800, 600, 0)` makes y run
    // down: (0, 0) lands on clip (-1, 1), the top left corner, and (400, 300) on the centre.
    if (RenderPipeline* p = RenderPipeline::Current())
        p->LoadMatrix(glm::ortho(left, right, bottom, top, -1.0f, 1.0f));
}

std::shared_ptr<RenderTexture> Graphics::GetTemporary(int width, int height, bool depthBuffer) {
    return PoolNow().Get(width, height, depthBuffer);
}

void Graphics::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    PoolNow().Release(texture);
}

}  // namespace Engine
