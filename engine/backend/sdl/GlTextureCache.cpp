/*
 * Keeps a GL texture for each engine texture, keyed by object id, plus a framebuffer and optional
 * depth buffer for render targets. Bind and Framebuffer both go through Prepare, which uploads
 * pixels or allocates storage when the texture's version differs from the one recorded. Sweep
 * frees the entries whose objects no longer exist. GL calls here need the context current, the
 * destructor's included.
 */
#include "engine/backend/sdl/GlTextureCache.h"

#include <cstring>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// GL's first row is the bottom one; textures keep the top row first.
std::vector<uint8_t> BottomRowFirst(const Texture& texture) {
    const size_t row = size_t(texture.Width()) * Texture::BytesPerPixel(texture.Format());
    const std::vector<uint8_t>& pixels = texture.Pixels();
    std::vector<uint8_t> flipped(pixels.size());
    // With a height of 3, source row 0 lands in row 2 and row 2 in row 0.
    for (int y = 0; y < texture.Height(); ++y)
        std::memcpy(&flipped[size_t(texture.Height() - 1 - y) * row], &pixels[size_t(y) * row],
                    row);
    return flipped;
}

// Works on the bound texture, and on every Bind, so a changed filter or wrap mode applies without
// a new upload. Just level 0 is uploaded, so the minifying filter must be one that needs no
// mipmaps.
void ApplySampling(const Texture& texture) {
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : m_entries) Free(entry);
}

void GlTextureCache::Free(Entry& entry) {
    if (entry.framebuffer) glDeleteFramebuffers(1, &entry.framebuffer);
    if (entry.depth) glDeleteRenderbuffers(1, &entry.depth);
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry = {};
}

GlTextureCache::Entry& GlTextureCache::Prepare(const Texture& texture) {
    Entry& e = m_entries[texture.Id()];
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // The texture stays bound on this early return as well, which ApplySampling relies on.
    if (e.version == texture.Version()) return e;

    const int w = texture.Width(), h = texture.Height();
    if (texture.IsRenderTarget()) {
        // A new version at the same size keeps the storage, and with it what the GPU has drawn;
        // new storage starts with undefined contents.
        if (e.width != w || e.height != h)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        const bool r8 = texture.Format() == TextureFormat::R8;
        const std::vector<uint8_t> rows = BottomRowFirst(texture);
        // Rows are tightly packed: an R8 row 5 pixels wide is 5 bytes, while GL's default
        // alignment of 4 would step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, w, h, 0, r8 ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, rows.data());
    }
    e.width = w;
    e.height = h;
    e.version = texture.Version();
    return e;
}

GLuint GlTextureCache::Bind(const Texture& texture) {
    Entry& e = Prepare(texture);
    ApplySampling(texture);
    return e.texture;
}

GLuint GlTextureCache::Framebuffer(const RenderTexture& target) {
    // Must be worked out before Prepare, which overwrites the recorded size. A target without an
    // entry counts as resized.
    const bool resized = [&] {
        auto it = m_entries.find(target.Id());
        return it == m_entries.end() || it->second.width != target.Width() ||
               it->second.height != target.Height();
    }();
    Entry& e = Prepare(target);
    // The framebuffer is not bound on this path, so the caller binds the returned name itself.
    if (e.framebuffer && !resized) return e.framebuffer;

    ApplySampling(target);
    if (!e.framebuffer) glGenFramebuffers(1, &e.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
    if (target.HasDepthBuffer()) {
        if (!e.depth) glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, e.width, e.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    }
    return e.framebuffer;
}

void GlTextureCache::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (Object::Resolve(it->first)) {
            ++it;
            continue;
        }
        // The GL objects are released before the erase, which discards their names and returns the
        // next iterator.
        Free(it->second);
        it = m_entries.erase(it);
    }
}

}  // namespace Engine
