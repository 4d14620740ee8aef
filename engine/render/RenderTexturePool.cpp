/*
 * Lends out render textures and takes them back, preferring a free one whose size and depth buffer
 * match exactly over creating another. The pool holds its own shared pointer to each texture, so
 * giving one back only clears a flag, and the texture stays in the pool until EndFrame drops it.
 */
#include "engine/render/RenderTexturePool.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderTexture.h"

namespace Engine {

std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height, bool depthBuffer) {
    // Sizes below 1 are raised before the search, so a 0x0 request shares the 1x1 textures.
    width = std::max(1, width);
    height = std::max(1, height);
    for (Entry& e : m_entries)
        if (!e.inUse && e.texture->Width() == width && e.texture->Height() == height &&
            e.texture->HasDepthBuffer() == depthBuffer) {
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture;
        }
    auto texture = std::make_shared<RenderTexture>(
        "TempBuffer " + std::to_string(++m_created) + " " + std::to_string(width) + "x" +
            std::to_string(height),
        width, height, depthBuffer);
    m_entries.push_back({texture, true, 0});
    return texture;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    for (Entry& e : m_entries)
        if (e.texture == texture) e.inUse = false;
}

void RenderTexturePool::EndFrame() {
    for (Entry& e : m_entries)
        if (!e.inUse) ++e.idleFrames;
    // The comparison is strict: a texture stays at a count of 15 and goes at the 16th EndFrame
    // that finds it free. One still in use is kept however old it is.
    std::erase_if(m_entries, [](const Entry& e) { return !e.inUse && e.idleFrames > kIdleFrames; });
}

size_t RenderTexturePool::InUseCount() const {
    return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.inUse; });
}

size_t RenderTexturePool::FreeCount() const { return m_entries.size() - InUseCount(); }

}  // namespace Engine
