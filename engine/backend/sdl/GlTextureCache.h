#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/backend/sdl/GlApi.h"

#include "engine/core/Object.h"

namespace Engine {

class RenderTexture;
class Texture;

/// The GPU copies of textures and render targets, keyed by the texture's object id. A texture
/// is uploaded on first use and again when its pixels or size changed (`Texture::Version`); a
/// render target gets a colour texture, a framebuffer and, if asked, a depth buffer. Entries of
/// textures that no longer exist are freed by `Sweep`. Needs the context current.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL texture holding `texture`'s current pixels, with its filter and wrap applied.
    GLuint Bind(const Texture& texture);
    /// The framebuffer of a render target, made or remade to its current size.
    GLuint Framebuffer(const RenderTexture& target);
    /// Frees the GPU copies of textures that have been deleted since.
    void Sweep();

    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
    };

    Entry& Prepare(const Texture& texture);
    static void Free(Entry& entry);

    std::unordered_map<ObjectId, Entry, ObjectIdHash> m_entries;
};

}  // namespace Engine
