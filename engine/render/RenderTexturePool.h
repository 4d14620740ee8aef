#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

/// Temporary render targets keyed by size and depth buffer. A texture given back is handed out
/// again to the next request of the same kind, so a steady frame allocates nothing; one left
/// unused for `kIdleFrames` frames is dropped. Contents are undefined when taken.
class RenderTexturePool {
public:
    static constexpr int kIdleFrames = 15;

    std::shared_ptr<RenderTexture> Get(int width, int height, bool depthBuffer = false);
    /// Gives a texture back; one that did not come from this pool is ignored.
    void Release(const std::shared_ptr<RenderTexture>& texture);
    /// Ages the free textures and drops the idle ones; the pipeline calls it once per frame.
    void EndFrame();

    /// Textures created since the pool was made.
    uint64_t CreatedCount() const { return m_created; }
    size_t InUseCount() const;
    size_t FreeCount() const;

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> m_entries;
    uint64_t m_created = 0;
};

}  // namespace Engine
